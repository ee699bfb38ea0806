#include "geometry/math/elliptic_integrals.h"

#include <algorithm>
#include <cmath>

namespace Vexa_runtimecore::Geometry {

namespace {

constexpr double half_pi = 1.5707963267948966;
constexpr double epsilon = 2.220446049250313e-16;
constexpr double tolerance_2_50 = 8.881784197001252e-16;
constexpr double series_tolerance = 0.0024;

double complete_e(double m)
{
    return carlson_rf(0.0, 1.0 - m, 1.0) - (m / 3.0) * carlson_rd(0.0, 1.0 - m, 1.0);
}

bool is_even(double whole)
{
    return std::fmod(whole, 2.0) == 0.0;
}

} // namespace

double carlson_rf(double x, double y, double z)
{
    double mean;
    double dx;
    double dy;
    double dz;
    for (;;) {
        const double sx = std::sqrt(x);
        const double sy = std::sqrt(y);
        const double sz = std::sqrt(z);
        const double lambda = sx * (sy + sz) + sy * sz;
        x = 0.25 * (x + lambda);
        y = 0.25 * (y + lambda);
        z = 0.25 * (z + lambda);
        mean = (x + y + z) / 3.0;
        dx = (mean - x) / mean;
        dy = (mean - y) / mean;
        dz = (mean - z) / mean;
        // Written so that NaN ends the loop.
        if (!(std::max({ std::fabs(dx), std::fabs(dy), std::fabs(dz) }) > series_tolerance))
            break;
    }
    const double e2 = dx * dy - dz * dz;
    const double e3 = dx * dy * dz;
    return (1.0 + (e2 / 24.0 - 0.1 - 3.0 / 44.0 * e3) * e2 + e3 / 14.0) / std::sqrt(mean);
}

double carlson_rd(double x, double y, double z)
{
    double sum = 0.0;
    double factor = 1.0;
    double mean;
    double dx;
    double dy;
    double dz;
    for (;;) {
        const double sx = std::sqrt(x);
        const double sy = std::sqrt(y);
        const double sz = std::sqrt(z);
        const double lambda = sx * (sy + sz) + sy * sz;
        sum += factor / (sz * (z + lambda));
        factor *= 0.25;
        x = 0.25 * (x + lambda);
        y = 0.25 * (y + lambda);
        z = 0.25 * (z + lambda);
        mean = 0.2 * (x + y + 3.0 * z);
        dx = (mean - x) / mean;
        dy = (mean - y) / mean;
        dz = (mean - z) / mean;
        if (!(std::max({ std::fabs(dx), std::fabs(dy), std::fabs(dz) }) > series_tolerance))
            break;
    }
    const double ea = dx * dy;
    const double eb = dz * dz;
    const double ec = ea - eb;
    const double ed = ea - 6.0 * eb;
    const double ee = ed + ec + ec;
    return 3.0 * sum
        + factor
        * (1.0 + ed * (-3.0 / 14.0 + 9.0 / 88.0 * ed - 9.0 / 52.0 * dz * ee)
            + dz * (ee / 6.0 + dz * (-9.0 / 22.0 * ec + dz * 3.0 / 26.0 * ea)))
        / (mean * std::sqrt(mean));
}

double elliptic_e(double phi, double m, double complete)
{
    if (m == 0.0)
        return phi;
    const double a = std::fabs(phi);
    const double q = std::floor(a / half_pi);
    const bool even = is_even(q);
    const double reduced = even ? a - q * half_pi : (q + 1.0) * half_pi - a;
    const double s = std::sin(reduced);
    const double s2 = s * s;
    const double f
        = s * carlson_rf(1.0 - s2, 1.0 - m * s2, 1.0) - (m * s2 * s / 3.0) * carlson_rd(1.0 - s2, 1.0 - m * s2, 1.0);
    if (std::isnan(complete))
        complete = complete_e(m);
    const double e = even ? q * complete + f : (q + 1.0) * complete - f;
    return std::copysign(e, phi);
}

double elliptic_e_inverse(double d, double m, double complete)
{
    if (d == 0.0)
        return 0.0;
    if (std::isnan(complete))
        complete = complete_e(m);
    const double a = std::fabs(d);
    const double q = std::floor(a / complete);
    const bool even = is_even(q);
    const double target = even ? a - q * complete : (q + 1.0) * complete - a;
    double phi = 0.0;
    if (target != 0.0) {
        const double u = 1.0 - target / complete;
        const double f = std::sqrt(std::sqrt(u * u + (1.0 - m) * (1.0 - m)));
        phi = f * (std::atan2(1.0 - m, target + epsilon) - half_pi) + half_pi;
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
