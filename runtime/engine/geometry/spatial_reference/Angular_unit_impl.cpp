/*
 * Answers for an angular unit from a private engine copy. Texts and the code are read straight
 * from that copy, while conversion, equality and hash go through helpers that work on the unit
 * type and factor.
 */
#include "geometry/spatial_reference/Angular_unit_impl.h"

#include "geometry/errors/geometry_errors.h"
#include "projection/core/pe_object.h"

namespace Vexa_runtimecore::Geometry {

namespace {

const pe_unit* required(const pe_unit* unit)
{
    if (unit == nullptr)
        throw_internal_error();
    return unit;
}

} // namespace

// required runs before engine_unit_ is built, so a null unit throws here; Engine_unit itself would
// accept null and carry on with factor 1.
Angular_unit_impl::Angular_unit_impl(const pe_unit* unit)
    : engine_unit_(required(unit), PE_TYPE_UNIT)
{ }

std::string Angular_unit_impl::get_name() const
{
    return engine_unit_.name();
}

int Angular_unit_impl::get_wkid() const
{
    return engine_unit_.code();
}

std::string Angular_unit_impl::get_display_name() const
{
    return engine_unit_.display_name();
}

std::string Angular_unit_impl::get_plural_display_name() const
{
    return engine_unit_.plural_display_name();
}

std::string Angular_unit_impl::get_abbreviation() const
{
    return engine_unit_.abbreviation();
}

double Angular_unit_impl::get_conversion_factor(const Unit& target) const
{
    return unit_conversion_factor(*this, target);
}

bool Angular_unit_impl::equals(const Unit& other) const
{
    return units_equal(*this, other);
}

int Angular_unit_impl::get_hash() const
{
    return unit_hash(get_factor());
}

} // namespace Vexa_runtimecore::Geometry
