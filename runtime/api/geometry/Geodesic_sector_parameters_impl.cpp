/*
 * Copies sector fields in two steps: the base fills in the ellipse's fields and the unit, then the
 * arc's two are added.
 */
#include "geometry/Geodesic_sector_parameters_impl.h"

namespace VexaRuntimeQt {

Geodesic_sector_parameters_impl::Geodesic_sector_parameters_impl() = default;

Geodesic_sector_parameters_impl::~Geodesic_sector_parameters_impl() = default;

Geodesic_sector_parameters_impl* Geodesic_sector_parameters_impl::clone() const
{
    auto* copy = new Geodesic_sector_parameters_impl;
    copy_fields_to(*copy);
    copy->start_direction = start_direction;
    copy->sector_angle = sector_angle;
    return copy;
}

} // namespace VexaRuntimeQt
