#pragma once

// The geodesic on an ellipsoid of revolution (a, e2) by Vincenty's method,
// with exact meridional, polar and coincident cases; nearly antipodal points,
// where his λ iteration does not settle, are solved by searching the start
// azimuth (geodesic_azimuth_search.h); a sphere below e2 = 2^-48. Angles in radians,
// azimuths in [-π, π], distances in the unit of a. Outputs may be null; with
// all of them null nothing is computed. Nothing is allocated.

namespace Vexa_runtimecore::Geometry {

// Distance, azimuth at point 1 towards point 2 and back azimuth at point 2.
void geodesic_inverse(double a, double e2, double lon1, double lat1, double lon2, double lat2, double* distance,
    double* az12, double* az21);
// The point reached from (lon1, lat1) after the distance along the azimuth;
// NaN for non-finite arguments.
void geodesic_direct(
    double a, double e2, double lon1, double lat1, double distance, double azimuth, double* lon2, double* lat2);

} // namespace Vexa_runtimecore::Geometry
