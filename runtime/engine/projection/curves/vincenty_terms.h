#pragma once

#include "projection/math/pe_closeness.h"
#include "projection/math/pe_ellipsoid.h"

#include <cmath>

// The terms Vincenty's inverse and direct solutions share, for the geodesic
// code of this folder only.

namespace Vexa_runtimecore::Geometry::vincenty_terms {

// Vincenty's σ iteration settles in a handful of passes for any finite
// distance; the limit only stops arguments that can never settle.
constexpr int sigma_pass_limit = 100;

inline bool nearly_pi(double x)
{
    return std::fabs(x) == PE_PI || pe_near_equal(std::fabs(x), PE_PI);
}

inline bool near_zero_absolute(double x)
{
    return x == 0.0 || std::fabs(x) <= PE_EPS;
}

// atan2(y, x) through the arc tangent of y / x and the quadrant, about half
// the library's atan2 in time and within an ulp of it: these are taken per
// position and per pass. An x of 0 or NaN goes to atan2 itself.
inline double arc_tangent(double y, double x)
{
    if (x > 0.0)
        return std::atan(y / x);
    if (x < 0.0)
        return std::atan(y / x) + std::copysign(PE_PI, y);
    return std::atan2(y, x);
}

// The ellipsoid's derived constants.
struct Ellipsoid
{
    double a;
    double e2;
    double f;
    double b;
    double ep2;

    Ellipsoid(double a_, double e2_)
        : a(a_)
        , e2(e2_)
        , f(1.0 - std::sqrt(1.0 - e2_))
        , b((1.0 - f) * a_)
        , ep2(e2_ / (1.0 - e2_))
    {
    }
};

inline double series_a(double u2)
{
    return 1.0 + u2 / 16384.0 * (4096.0 + u2 * (-768.0 + u2 * (320.0 - 175.0 * u2)));
}

inline double series_b(double u2)
{
    return u2 / 1024.0 * (256.0 + u2 * (-128.0 + u2 * (74.0 - 47.0 * u2)));
}

inline double delta_sigma(double b, double sin_sigma, double cos_sigma, double cos_2sm)
{
    return b * sin_sigma
        * (cos_2sm
            + b / 4.0
                * (cos_sigma * (2.0 * cos_2sm * cos_2sm - 1.0)
                    - b / 6.0 * cos_2sm * (4.0 * sin_sigma * sin_sigma - 3.0) * (4.0 * cos_2sm * cos_2sm - 3.0)));
}

// A reduced latitude with its cosine exactly 0 at a pole.
struct Reduced
{
    double sin_u;
    double cos_u;

    Reduced(double e2, double lat)
    {
        // Inside the latitude range, away from the poles, the sine and cosine
        // follow from the latitude's own, tan u being √(1 − e²) tan φ: one
        // sincos in place of a tangent, an arc tangent and a sincos. The
        // equator keeps its positive zero whatever the sign of lat's.
        const double t = std::fabs(lat);
        if (lat == 0.0) {
            sin_u = 0.0;
            cos_u = 1.0;
            return;
        }
        if (t < PE_PI2 && !pe_near_equal(t, PE_PI2)) {
            const double k_sin = std::sqrt(1.0 - e2) * std::sin(lat);
            const double cos_lat = std::cos(lat);
            const double r = std::sqrt(k_sin * k_sin + cos_lat * cos_lat);
            sin_u = k_sin / r;
            cos_u = cos_lat / r;
            return;
        }
        const double u = pe_reduced_latitude(e2, lat);
        sin_u = std::sin(u);
        cos_u = std::fabs(u) == PE_PI2 ? 0.0 : std::cos(u);
    }
};

} // namespace Vexa_runtimecore::Geometry::vincenty_terms
