/*
 * Turns each longitude and latitude pair, in radians and at height 0, into Earth-centred
 * coordinates, adds a signed translation and turns the sum back, overwriting the points in place.
 * Both entry points run through shift; the inverse swaps the ellipsoids and negates the sign. The
 * heights argument is not touched, and the given count is returned.
 */
#include "geocentric_translation_double.h"

#include <cmath>

namespace {

void to_geocentric(const double* spheroid, double lon, double lat, double* xyz)
{
    const double a = spheroid[0];
    // The second slot is the squared eccentricity, not the flattening.
    const double e2 = spheroid[1];
    const double n = a / std::sqrt(1.0 - e2 * std::sin(lat) * std::sin(lat));
    xyz[0] = n * std::cos(lat) * std::cos(lon);
    xyz[1] = n * std::cos(lat) * std::sin(lon);
    xyz[2] = n * (1.0 - e2) * std::sin(lat);
}

void to_geodetic(const double* spheroid, const double* xyz, double* lon, double* lat)
{
    const double a = spheroid[0];
    const double e2 = spheroid[1];
    const double p = std::hypot(xyz[0], xyz[1]);
    *lon = std::atan2(xyz[1], xyz[0]);
    // Exact for a point on the ellipsoid; the passes below refine it because the shifted point
    // usually has a height h.
    double phi = std::atan2(xyz[2], p * (1.0 - e2));
    for (int i = 0; i < 10; ++i) {
        const double n = a / std::sqrt(1.0 - e2 * std::sin(phi) * std::sin(phi));
        const double h = p / std::cos(phi) - n;
        phi = std::atan2(xyz[2], p * (1.0 - e2 * n / (n + h)));
    }
    *lat = phi;
}

int shift(const double* from, const double* to, double sign, const double* values, int count, double* points)
{
    for (int i = 0; i < count; ++i) {
        double xyz[3];
        to_geocentric(from, points[2 * i], points[2 * i + 1], xyz);
        for (int axis = 0; axis < 3; ++axis)
            xyz[axis] += sign * values[axis];
        to_geodetic(to, xyz, &points[2 * i], &points[2 * i + 1]);
    }
    return count;
}

} // namespace

int geocentric_translation_forward(const pe_geogtran*, const double* spheroid1, const double* spheroid2,
    const double* values, int count, double* points, double*)
{
    return shift(spheroid1, spheroid2, 1.0, values, count, points);
}

int geocentric_translation_inverse(const pe_geogtran*, const double* spheroid1, const double* spheroid2,
    const double* values, int count, double* points, double*)
{
    return shift(spheroid2, spheroid1, -1.0, values, count, points);
}
