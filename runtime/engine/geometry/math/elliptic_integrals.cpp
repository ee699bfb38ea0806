/*
 * Evaluates the elliptic integral of the second kind and inverts it for angles of any size. Both
 * directions fold the argument into the first quarter turn, solve there, and put back the whole
 * quarters and the sign. The inverse calls elliptic_e in each Newton step.
 */
#include "geometry/math/elliptic_integrals.h"

#include "geometry/math/math_constants.h"
#include "projection/math/pe_elliptic_integrals.h"

#include <cmath>

namespace Vexa_runtimecore::Geometry {

namespace {

constexpr double tolerance_2_50 = 8.881784197001252e-16;
bool is_even(double whole)
{
    return std::fmod(whole, 2.0) == 0.0;
}

} // namespace

// m has to stay below 1: at 1 two arguments of the first Carlson form are zero, and it diverges.
double complete_elliptic_e(double m)
{
    return pe_ellint_rf(0.0, 1.0 - m, 1.0, carlson_arc_tolerance)
        - (m / 3.0) * pe_ellint_rd(0.0, 1.0 - m, 1.0, carlson_arc_tolerance);
}

double elliptic_e(double phi, double m, double complete)
{
    if (m == 0.0)
        return phi;
    const double a = std::fabs(phi);
    // Odd quarters are mirrored. phi = 2 has q = 1 and reduced = pi - 2, and the result is 2 *
    // complete - E(pi - 2 | m).
    const double q = std::floor(a / half_pi);
    const bool even = is_even(q);
    const double reduced = even ? a - q * half_pi : (q + 1.0) * half_pi - a;
    const double s = std::sin(reduced);
    const double s2 = s * s;
    const double f = s * pe_ellint_rf(1.0 - s2, 1.0 - m * s2, 1.0, carlson_arc_tolerance)
        - (m * s2 * s / 3.0) * pe_ellint_rd(1.0 - s2, 1.0 - m * s2, 1.0, carlson_arc_tolerance);
    // A complete value passed in has to belong to the same m, as it is used unchecked.
    if (std::isnan(complete))
        complete = complete_elliptic_e(m);
    const double e = even ? q * complete + f : (q + 1.0) * complete - f;
    return std::copysign(e, phi);
}

double elliptic_e_inverse(double d, double m, double complete)
{
    if (d == 0.0)
        return 0.0;
    if (std::isnan(complete))
        complete = complete_elliptic_e(m);
    const double a = std::fabs(d);
    const double q = std::floor(a / complete);
    const bool even = is_even(q);
    // For m = 0 and d = 2, complete is pi / 2, so target is pi - 2; phi comes out equal to it, and
    // unfolding gives pi - (pi - 2) = 2.
    const double target = even ? a - q * complete : (q + 1.0) * complete - a;
    double phi = 0.0;
    if (target != 0.0) {
        const double u = 1.0 - target / complete;
        const double f = std::sqrt(std::sqrt(u * u + (1.0 - m) * (1.0 - m)));
        phi = f * (std::atan2(1.0 - m, target + epsilon) - half_pi) + half_pi;
        // Newton's method with the derivative sqrt(1 - m sin^2 phi). The test starts at step 2, so
        // the starting guess is corrected at least once, and five corrections are the limit.
        for (int step = 1; step <= 5; ++step) {
            const double g = elliptic_e(phi, m) - target;
            if (step >= 2 && std::fabs(g) <= target * tolerance_2_50)
                break;
            const double sin_phi = std::sin(phi);
            phi -= g / std::sqrt(1.0 - m * sin_phi * sin_phi);
        }
    }
    const double result = even ? q * half_pi + phi : (q + 1.0) * half_pi - phi;
    return std::copysign(result, d);
}

} // namespace Vexa_runtimecore::Geometry
