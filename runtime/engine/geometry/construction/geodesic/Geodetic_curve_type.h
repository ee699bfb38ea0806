#pragma once

namespace Vexa_runtimecore::Geometry {

// The curve along which geodetic work runs. Wherever a solver is chosen, 1, 2
// and 3 pick their own and every other value the geodesic.
enum Geodetic_curve_type : int {
    geodesic = 0,
    loxodrome = 1,
    great_elliptic = 2,
    normal_section = 3,
    shape_preserving = 4,
};

// Inverse: distance, azimuth at point 1 and back azimuth at point 2. Direct:
// the point at a distance along an azimuth, longitude in [-π, π]. Radians,
// distances in the unit of a.
using Geodetic_inverse = void (*)(double a, double e2, double lon1, double lat1, double lon2, double lat2,
    double* distance, double* az12, double* az21);
using Geodetic_direct = void (*)(
    double a, double e2, double lon1, double lat1, double distance, double azimuth, double* lon2, double* lat2);

struct Geodetic_solvers
{
    Geodetic_inverse inverse;
    Geodetic_direct direct;
};

Geodetic_solvers geodetic_solvers(int curve_type);

} // namespace Vexa_runtimecore::Geometry
