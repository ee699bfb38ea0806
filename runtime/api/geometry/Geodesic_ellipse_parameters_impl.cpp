/*
 * Makes, copies and re-units the ellipse fields, with every unit created as a child of the object
 * that holds it.
 */
#include "geometry/Geodesic_ellipse_parameters_impl.h"

#include "geometry/owned_unit_clone.h"

#include "core/LinearUnit.h"

namespace VexaRuntimeQt {

namespace {

constexpr int meter_wkid = 9001;

} // namespace

Geodesic_ellipse_parameters_impl::Geodesic_ellipse_parameters_impl()
    : unit_(new LinearUnit(meter_wkid, this))
{ }

Geodesic_ellipse_parameters_impl::~Geodesic_ellipse_parameters_impl() = default;

Geodesic_ellipse_parameters_impl* Geodesic_ellipse_parameters_impl::clone() const
{
    auto* copy = new Geodesic_ellipse_parameters_impl;
    copy_fields_to(*copy);
    return copy;
}

// Shared by the clone() of this class and of the sector's, so a field added to this class has to
// be copied here for both.
void Geodesic_ellipse_parameters_impl::copy_fields_to(Geodesic_ellipse_parameters_impl& copy) const
{
    copy.center = center;
    copy.semi_axis_1_length = semi_axis_1_length;
    copy.semi_axis_2_length = semi_axis_2_length;
    copy.axis_direction = axis_direction;
    copy.max_segment_length = max_segment_length;
    copy.geometry_type = geometry_type;
    // Replaces the metre the copy was built with; a plain pointer copy would leave two objects
    // with one unit.
    copy.set_unit(unit_);
}

// Given the unit already held, this does nothing, which saves a clone.
void Geodesic_ellipse_parameters_impl::set_unit(const Unit* unit)
{
    // The unit replaced stays a child until this object goes: a caller may
    // still hold it from unit().
    if (unit != unit_)
        unit_ = owned_unit_clone(unit, this);
}

} // namespace VexaRuntimeQt
