/*
 * Evaluates elliptic integrals of the second kind by reducing them to two symmetric integrals,
 * each contracted by a duplication loop until a short series can finish it. The incomplete
 * integral computes one quadrant directly and builds larger angles from that piece plus whole
 * quadrants of the complete integral. Bad arguments come back as NaN, so there is no separate
 * error result. The mean table is independent of all this and works in arrays the caller owns.
 */
#include "projection/math/pe_elliptic_integrals.h"

#include "projection/math/pe_closeness.h"

#include <cmath>
#include <limits>

namespace {

constexpr double not_a_number = std::numeric_limits<double>::quiet_NaN();

// The duplication shrinks the arguments' spread by four per pass once they
// are of one size; disparate finite arguments settle within about 30 passes.
constexpr int duplication_pass_limit = 120;

bool carlson_domain(double x, double y, double z)
{
    return std::isfinite(x) && std::isfinite(y) && std::isfinite(z) && x >= 0.0 && y >= 0.0 && z >= 0.0;
}

// The integrand sum of E in step 3 of pe_ellint_e.
double e_first_quadrant(double v, double m)
{
    const double v2 = v * v;
    const double x = 1.0 - v2;
    const double y = 1.0 - m * v2;
    return v * pe_ellint_rf(x, y, 1.0) - (m / 3.0) * v2 * v * pe_ellint_rd(x, y, 1.0);
}

} // namespace

double pe_ellint_rf(double x, double y, double z, double tolerance)
{
    if (!carlson_domain(x, y, z))
        return not_a_number;
    for (int pass = 0; pass < duplication_pass_limit; ++pass) {
        const double mu = (x + y + z) / 3.0;
        const double dx = 2.0 - (mu + x) / mu;
        const double dy = 2.0 - (mu + y) / mu;
        const double dz = 2.0 - (mu + z) / mu;
        if (std::fabs(dx) < tolerance && std::fabs(dy) < tolerance && std::fabs(dz) < tolerance) {
            // The three deviations sum to zero, so dx·dy − dz² equals the pairwise sum dx·dy +
            // dy·dz + dz·dx.
            const double e2 = dx * dy - dz * dz;
            const double e3 = dx * dy * dz;
            return (1.0 + (e2 / 24.0 - 1.0 / 10.0 - (3.0 / 44.0) * e3) * e2 + e3 / 14.0) / std::sqrt(mu);
        }
        const double sx = std::sqrt(x);
        const double sy = std::sqrt(y);
        const double sz = std::sqrt(z);
        // With two zero arguments l is 0: the zeros stay, the third is merely quartered, and the
        // spread cannot shrink, so the loop runs out into NaN.
        const double l = sx * (sy + sz) + sy * sz;
        x = (x + l) / 4.0;
        y = (y + l) / 4.0;
        z = (z + l) / 4.0;
    }
    return not_a_number;
}

double pe_ellint_rd(double x, double y, double z, double tolerance)
{
    if (!carlson_domain(x, y, z))
        return not_a_number;
    double sum = 0.0;
    double fac = 1.0;
    for (int pass = 0; pass < duplication_pass_limit; ++pass) {
        const double mu = (x + y + 3.0 * z) / 5.0;
        const double dx = (mu - x) / mu;
        const double dy = (mu - y) / mu;
        const double dz = (mu - z) / mu;
        if (std::fabs(dx) < tolerance && std::fabs(dy) < tolerance && std::fabs(dz) < tolerance) {
            const double ea = dx * dy;
            const double eb = dz * dz;
            const double ec = ea - eb;
            const double ed = ea - 6.0 * eb;
            const double ee = ed + 2.0 * ec;
            return 3.0 * sum
                + fac
                * (1.0 + ed * (-3.0 / 14.0 + (9.0 / 88.0) * ed - (9.0 / 52.0) * dz * ee)
                    + dz * ((1.0 / 6.0) * ee + dz * (-(9.0 / 22.0) * ec + dz * (3.0 / 26.0) * ea)))
                / (mu * std::sqrt(mu));
        }
        const double sx = std::sqrt(x);
        const double sy = std::sqrt(y);
        const double sz = std::sqrt(z);
        const double l = sx * (sy + sz) + sy * sz;
        // The term split off by this duplication needs z and fac as they stand before their
        // updates below.
        sum += fac / (sz * (z + l));
        fac /= 4.0;
        x = (x + l) / 4.0;
        y = (y + l) / 4.0;
        z = (z + l) / 4.0;
    }
    return not_a_number;
}

double pe_ellint_e_complete(double m)
{
    if (m < 1.0)
        return pe_ellint_rf(0.0, 1.0 - m, 1.0) - (m / 3.0) * pe_ellint_rd(0.0, 1.0 - m, 1.0);
    // Rounding in the caller can leave m a hair above 1; up to about 2^-51 over still counts as 1.
    if (m == 1.0 || std::fabs(m - 1.0) <= ((std::fabs(m) + 1.0) / 2.0 + 1.0) * std::ldexp(1.0, -52))
        return 1.0;
    return not_a_number;
}

double pe_ellint_e(double phi, double m)
{
    if (!std::isfinite(phi))
        return not_a_number;
    const double t = std::fabs(phi);
    const double q = std::floor(t / PE_PI2);
    const double s = phi >= 0.0 ? 1.0 : -1.0;
    // Above 1 the argument 1 − m·sin² could turn negative, so only a zero angle has an answer.
    if (m > 1.0)
        return t == 0.0 ? s * 0.0 : s * not_a_number;
    if (pe_near_zero(q))
        return s * e_first_quadrant(std::sin(t), m);
    const double complete = pe_ellint_e_complete(m);
    // Even quadrant counts add the remainder, odd ones subtract the distance to the next even
    // multiple. For t = 4, q is 2 and the result is E(4 − π) + 2E; for t = 2, q is 1 and it is 2E
    // − E(π − 2).
    if (std::fmod(q, 2.0) == 0.0)
        return s * (e_first_quadrant(std::sin(t - q * PE_PI2), m) + q * complete);
    return s * ((q + 1.0) * complete - e_first_quadrant(std::sin((q + 1.0) * PE_PI2 - t), m));
}

int pe_agm_sequence(double* a, double* b, double* c)
{
    for (int i = 1; i < 50; ++i) {
        a[i] = (a[i - 1] + b[i - 1]) / 2.0;
        b[i] = std::sqrt(a[i - 1] * b[i - 1]);
        c[i] = (a[i - 1] - b[i - 1]) / 2.0;
        if (std::fabs(c[i]) < PE_EPS)
            return i;
    }
    return 49;
}
