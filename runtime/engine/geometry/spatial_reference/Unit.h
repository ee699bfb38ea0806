#pragma once

#include <memory>
#include <string>

struct pe_object;
struct pe_unit;

namespace Vexa_runtimecore::Geometry {

// A unit of measure: linear (metres per unit), angular (radians per unit) or
// area (square metres per unit), immutable and shared.
class Unit
{
public:
    enum Unit_type { linear = 0, angular = 1, area = 2 };

    // Units are released through a pointer to this base.
    virtual ~Unit() = default;

    virtual int get_unit_type() const = 0;
    virtual std::string get_name() const = 0;
    virtual int get_wkid() const = 0;
    virtual std::string get_display_name() const = 0;
    virtual std::string get_plural_display_name() const = 0;
    virtual std::string get_abbreviation() const = 0;
    virtual double get_conversion_factor(const Unit& target) const = 0;
    virtual bool equals(const Unit& other) const = 0;
    virtual int get_hash() const = 0;
    // Metres, radians or square metres per unit.
    virtual double get_factor() const = 0;

    static std::shared_ptr<Unit> create(int code);
    // The caller keeps its object.
    static std::shared_ptr<Unit> create_from_pe(const pe_unit* unit);
    static std::shared_ptr<Unit> create_for_coordinate_system(const pe_object* coordsys);
    static std::shared_ptr<Unit> create_for_vertical_coordinate_system(const pe_object* vertcs);
};

} // namespace Vexa_runtimecore::Geometry
