#pragma once

#include <cmath>

// The library-wide closeness tests and the constants of the geodetic
// mathematics. The tolerance has an absolute floor of 2^-48 and grows with the
// mean magnitude of the operands; results at the poles, on the equator and at
// the antimeridian depend on its exact form.

constexpr double PE_PI = 3.141592653589793;
constexpr double PE_PI2 = 1.5707963267948966;
constexpr double PE_2PI = 6.283185307179586;
// One degree in radians.
constexpr double PE_DEGREE = PE_PI / 180.0;
// 2^-48: the closeness unit, and the eccentricity squared below which an
// ellipsoid is a sphere.
constexpr double PE_EPS = 3.552713678800501e-15;
// Eccentricity squared (a flattening of about 1/290) below which latitude
// conversions and meridian arcs use their series forms.
constexpr double PE_SERIES_E2 = 0.006884661117170036;

// Two values match when equal or at most ((|a| + |b|)/2 + 1)·2^-bits apart.
bool pe_near(double a, double b, int bits = 48);

inline bool pe_near_equal(double a, double b)
{
    return a == b || std::fabs(a - b) <= ((std::fabs(a) + std::fabs(b)) / 2.0 + 1.0) * PE_EPS;
}

inline bool pe_near_zero(double x)
{
    return x == 0.0 || std::fabs(x) <= PE_EPS;
}

inline bool pe_at_pole(double lat)
{
    return pe_near_equal(std::fabs(lat), PE_PI2);
}

inline bool pe_is_sphere(double e2)
{
    return e2 < PE_EPS;
}
