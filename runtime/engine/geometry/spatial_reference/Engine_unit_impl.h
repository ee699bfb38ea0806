#pragma once

#include "geometry/errors/geometry_errors.h"
#include "geometry/spatial_reference/Engine_unit.h"

namespace Vexa_runtimecore::Geometry {

// A unit kind that always holds an engine unit (angular and area units):
// everything it answers comes from that copy. Linear units differ, since
// they also stand for the metre before the engine is started.
template <class Kind>
class Engine_unit_impl : public Kind
{
public:
    std::string get_name() const override { return engine_unit_.name(); }
    int get_wkid() const override { return engine_unit_.code(); }
    std::string get_display_name() const override { return engine_unit_.display_name(); }
    std::string get_plural_display_name() const override { return engine_unit_.plural_display_name(); }
    std::string get_abbreviation() const override { return engine_unit_.abbreviation(); }
    double get_conversion_factor(const Unit& target) const override { return unit_conversion_factor(*this, target); }
    bool equals(const Unit& other) const override { return units_equal(*this, other); }
    int get_hash() const override { return unit_hash(get_factor()); }
    double get_factor() const override { return engine_unit_.factor(); }
    const pe_unit* get_pe_unit() const { return engine_unit_.object(); }

protected:
    // Keeps a copy of the engine unit; the caller keeps its own.
    Engine_unit_impl(const pe_unit* unit, int engine_type)
        : engine_unit_(required(unit), engine_type)
    { }

private:
    static const pe_unit* required(const pe_unit* unit)
    {
        if (unit == nullptr)
            throw_internal_error();
        return unit;
    }

    Engine_unit engine_unit_;
};

} // namespace Vexa_runtimecore::Geometry
