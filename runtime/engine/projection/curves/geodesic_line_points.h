#pragma once

namespace Vexa_runtimecore::Geometry {

// Points (longitude, latitude in radians, as x, y pairs of doubles) along
// the geodesic from point 1 to point 2 on the ellipsoid (a, e2), step apart
// (the last piece is the remainder); with step <= 0 exactly max_points
// points evenly spaced. The inner points are geodesic_direct's from
// point 1; the ends are written exactly (longitudes normalised). Returns the
// number written; 0 for coincident ends, a capacity below 2 or a NaN
// distance or step; minus the number needed (at most 2^31 - 1) with nothing
// written when max_points is too small.
int geodesic_line_points(double* points, int max_points, double a, double e2, double lon1, double lat1, double lon2,
    double lat2, double step);

} // namespace Vexa_runtimecore::Geometry
