#pragma once

#include "geometry/base/Point_2D.h"

namespace Vexa_runtimecore::Geometry {

// The projection engine's geodesic densifier (projection/curves) on
// geometry points: (longitude, latitude in radians) along the geodesic from
// point 1 to point 2 on the ellipsoid (a, e2), step apart (the last piece is
// the remainder); with step <= 0 exactly max_points points evenly spaced.
// The ends are written exactly (longitudes normalised). Returns the number
// written; 0 for coincident ends, a capacity below 2 or a NaN distance or
// step; minus the number needed (at most 2^31 - 1) with nothing written when
// max_points is too small.
int geodesic_line_points(Point_2D* points, int max_points, double a, double e2, double lon1, double lat1, double lon2,
    double lat2, double step);

} // namespace Vexa_runtimecore::Geometry
