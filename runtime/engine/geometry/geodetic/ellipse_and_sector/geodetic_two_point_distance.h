#pragma once

#include "geometry/base/Point_2D.h"

#include <memory>

namespace Vexa_runtimecore::Geometry {

class Spatial_reference;

// The distance (in the unit of the ellipsoid's axis) between two points of
// the spatial reference along the curve type (1 loxodrome, 2 great elliptic
// arc, 3 normal section, any other value the geodesic), with the azimuth at
// the first point and the back azimuth at the second (radians) written to
// the two places. NaN, with the places untouched, when a point cannot be
// taken to the geographic system. Curve type 4 throws Not_implemented; a
// missing or local spatial reference throws Invalid_argument.
double geodetic_two_point_distance(const std::shared_ptr<Spatial_reference>& spatial_reference, const Point_2D& point1,
    const Point_2D& point2, int curve_type, double* azimuth12, double* azimuth21);

} // namespace Vexa_runtimecore::Geometry
