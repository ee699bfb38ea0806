/*
 * Hands the geodesic parameters base a function that creates the ellipse's fields, and tells
 * whether the values defining the ellipse are still unset.
 */
#include "geometry/GeodesicEllipseParameters.h"

#include "geometry/Geodesic_ellipse_parameters_impl.h"

#include <cmath>

namespace VexaRuntimeQt {

namespace {

Geodesic_ellipse_parameters_impl* new_ellipse_fields()
{
    return new Geodesic_ellipse_parameters_impl;
}

} // namespace

GeodesicEllipseParameters::GeodesicEllipseParameters()
    : GeodesicParameters(&new_ellipse_fields)
{ }

bool GeodesicEllipseParameters::isEmpty() const
{
    // The longest segment, output type and unit are not looked at, so setting only those still
    // counts as empty.
    const Geodesic_ellipse_parameters_impl* impl = fields();
    return impl && impl->center.isEmpty() && std::isnan(impl->semi_axis_1_length)
        && std::isnan(impl->semi_axis_2_length) && std::isnan(impl->axis_direction);
}

} // namespace VexaRuntimeQt
