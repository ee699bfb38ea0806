#include "geometry/Geodesic_sector_parameters_impl.h"

#include "geometry/owned_unit_clone.h"

#include "core/LinearUnit.h"

namespace VexaRuntimeQt {

namespace {

constexpr int meter_wkid = 9001;

} // namespace

Geodesic_sector_parameters_impl::Geodesic_sector_parameters_impl()
    : unit_(new LinearUnit(meter_wkid, this))
{ }

Geodesic_sector_parameters_impl::~Geodesic_sector_parameters_impl() = default;

Geodesic_sector_parameters_impl* Geodesic_sector_parameters_impl::clone() const
{
    auto* copy = new Geodesic_sector_parameters_impl;
    copy->center = center;
    copy->semi_axis_1_length = semi_axis_1_length;
    copy->semi_axis_2_length = semi_axis_2_length;
    copy->axis_direction = axis_direction;
    copy->start_direction = start_direction;
    copy->sector_angle = sector_angle;
    copy->max_segment_length = max_segment_length;
    copy->geometry_type = geometry_type;
    copy->set_unit(unit_);
    return copy;
}

void Geodesic_sector_parameters_impl::set_unit(const Unit* unit)
{
    // The unit replaced stays a child until this object goes: a caller may
    // still hold it from unit().
    if (unit != unit_)
        unit_ = owned_unit_clone(unit, this);
}

} // namespace VexaRuntimeQt
