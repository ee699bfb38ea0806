/*
 * Adds the arc's start direction and angle to the shared ellipse fields, by handing the base class
 * a factory that makes sector fields. The base then keeps, shares and clones them, and this class
 * casts the pointer back to the sector type to reach its two extra fields.
 */
#include "geometry/GeodesicSectorParameters.h"

#include "geometry/Geodesic_sector_parameters_impl.h"

#include <cmath>
#include <limits>

namespace VexaRuntimeQt {

namespace {

// Must make sector fields: get_impl() and own_sector() cast down without a check at run time.
Geodesic_ellipse_parameters_impl* new_sector_fields()
{
    return new Geodesic_sector_parameters_impl;
}

} // namespace

// The fields are always a sector's: made by new_sector_fields, and copied by
// their own clone.
GeodesicSectorParameters::GeodesicSectorParameters()
    : GeodesicParameters(&new_sector_fields)
{ }

const Geodesic_sector_parameters_impl* GeodesicSectorParameters::get_impl() const
{
    return static_cast<const Geodesic_sector_parameters_impl*>(fields());
}

Geodesic_sector_parameters_impl* GeodesicSectorParameters::own_sector()
{
    return static_cast<Geodesic_sector_parameters_impl*>(own());
}

double GeodesicSectorParameters::startDirection() const
{
    const Geodesic_sector_parameters_impl* impl = get_impl();
    return impl ? impl->start_direction : std::numeric_limits<double>::quiet_NaN();
}

double GeodesicSectorParameters::sectorAngle() const
{
    const Geodesic_sector_parameters_impl* impl = get_impl();
    return impl ? impl->sector_angle : std::numeric_limits<double>::quiet_NaN();
}

void GeodesicSectorParameters::setStartDirection(double value)
{
    own_sector()->start_direction = value;
}

void GeodesicSectorParameters::setSectorAngle(double value)
{
    own_sector()->sector_angle = value;
}

bool GeodesicSectorParameters::isEmpty() const
{
    const Geodesic_sector_parameters_impl* impl = get_impl();
    // Axis direction, start direction, sector angle and output type do not count: with a sector
    // angle of 90 but no centre, lengths or unit, the value is still empty.
    return impl && impl->center.isEmpty() && std::isnan(impl->semi_axis_1_length)
        && std::isnan(impl->semi_axis_2_length) && std::isnan(impl->max_segment_length) && !impl->unit();
}

} // namespace VexaRuntimeQt
