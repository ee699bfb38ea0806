#pragma once

// The inverse geodesic problem solved by searching the azimuth at the first
// point: for a trial azimuth the geodesic is followed on the auxiliary sphere
// to where it first crosses the second point's latitude heading north (after
// the points are brought into the canonical arrangement: the first point the
// one farther from the equator, mirrored into the south if need be, and the
// longitude difference in [0, π]), and the
// longitude reached there is compared with the target. That longitude rises
// monotonically from 0 to π as the azimuth runs from 0 to π, so Newton's
// method on it, with its slope from the reduced length and kept inside that
// bracket, always settles, nearly antipodal points included, where
// Vincenty's λ iteration does not; it starts from the astroid solution for
// nearly antipodal points and takes about three evaluations there. The
// distance, longitude and reduced-length integrals are taken exactly (to
// rounding) from their Fourier series on the auxiliary sphere. Angles in
// radians, distances in the unit of a; nothing allocated.

namespace Vexa_runtimecore::Geometry {

struct Geodesic_solution
{
    double distance;
    // Azimuth at point 1 towards point 2, in [-π, π].
    double az12;
    // Azimuth at point 2 pointing back to point 1, in [-π, π].
    double az21;
};

// Points at a pole, meridians and spheres are the caller's: they are solved
// in closed form there. Non-finite arguments give NaN.
Geodesic_solution geodesic_inverse_by_azimuth_search(
    double a, double e2, double lon1, double lat1, double lon2, double lat2);

} // namespace Vexa_runtimecore::Geometry
