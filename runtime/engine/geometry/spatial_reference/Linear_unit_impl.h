/*
 * Declares the length unit backed by an engine unit, which it holds by value so that its lifetime
 * follows the object's.
 */
#pragma once

#include "geometry/spatial_reference/Engine_unit.h"
#include "geometry/spatial_reference/Linear_unit.h"

namespace Vexa_runtimecore::Geometry {

class Linear_unit_impl : public Linear_unit
{
public:
    // Keeps a copy of the engine unit; the caller keeps its own.
    explicit Linear_unit_impl(const pe_unit* unit);

    int get_unit_type() const override { return linear; }
    std::string get_name() const override;
    int get_wkid() const override;
    std::string get_display_name() const override;
    std::string get_plural_display_name() const override;
    std::string get_abbreviation() const override;
    double get_conversion_factor(const Unit& target) const override;
    bool equals(const Unit& other) const override;
    int get_hash() const override;
    double get_factor() const override { return engine_unit_.factor(); }
    // Borrowed: valid only while this object lives. Null means that the names and code come from
    // the default metre.
    const pe_unit* get_pe_unit() const { return engine_unit_.object(); }

private:
    // Set once in the constructor; the getters are const and only read it.
    Engine_unit engine_unit_;
};

} // namespace Vexa_runtimecore::Geometry
