/*
 * Provides vector lengths that avoid squaring large inputs, and a bracketed root search that mixes
 * interpolation with bisection. The search calls the given function once per pass after the two
 * end points, handing ctx through untouched.
 */
#include "projection/math/pe_numeric.h"

#include "projection/math/pe_closeness.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Brent's method needs at most about (log2 of the bracket over the
// tolerance)² passes in its worst case; well-behaved functions take a few
// dozen.
constexpr int brent_pass_limit = 2500;

} // namespace

double pe_hypot(double x, double y)
{
    x = std::fabs(x);
    y = std::fabs(y);
    // Without this exit two zeros would divide 0 by 0 below.
    if (x + y == 0.0)
        return 0.0;
    const double big = std::max(x, y);
    const double small = std::min(x, y);
    const double r = small / big;
    // For (3, 4) r is 0.75 and the result 4·√1.5625 = 5; the ratio never exceeds 1, so its square
    // cannot overflow.
    return big * std::sqrt(1.0 + r * r);
}

double pe_vec3_length(const double* v)
{
    if (v == nullptr)
        return 0.0;
    return pe_hypot(pe_hypot(v[0], v[1]), v[2]);
}

double pe_brent_root(double (*fn)(double x, void* ctx), void* ctx)
{
    // This bracket is 2^48 tolerances wide, so the worst case of 48² = 2304 passes fits the limit.
    return pe_brent_root(fn, ctx, 0.0, PE_PI2);
}

double pe_brent_root(double (*fn)(double x, void* ctx), void* ctx, double low, double high)
{
    constexpr double not_a_number = std::numeric_limits<double>::quiet_NaN();
    constexpr double tol = PE_PI2 * PE_EPS;
    double a = low;
    double b = high;
    double fa = fn(a, ctx);
    double fb = fn(b, ctx);
    double c = b;
    double fc = fb;
    double d = b - a;
    double e = d;
    for (int pass = 0; pass < brent_pass_limit; ++pass) {
        if (!std::isfinite(fa) || !std::isfinite(fb))
            return not_a_number;
        // b is the current estimate and c must lie across the root from it. When both values share
        // a sign, the previous point a takes over as c.
        if ((fb > 0.0 && fc > 0.0) || (fb < 0.0 && fc < 0.0)) {
            c = a;
            fc = fa;
            d = b - a;
            e = d;
        }
        // Keeps the smaller function value at b, so the estimate returned is the better end of the
        // bracket.
        if (std::fabs(fc) < std::fabs(fb)) {
            a = b;
            b = c;
            c = a;
            fa = fb;
            fb = fc;
            fc = fa;
        }
        const double half = 0.5 * (c - b);
        if (std::fabs(half) <= tol || pe_near_zero(fb))
            return b;
        if (std::fabs(e) >= tol && std::fabs(fa) > std::fabs(fb)) {
            const double s = fb / fa;
            double p;
            double q;
            // With two distinct points a secant step is all that is possible; three allow inverse
            // quadratic interpolation.
            if (pe_near_equal(a, c)) {
                p = 2.0 * half * s;
                q = 1.0 - s;
            } else {
                const double qa = fa / fc;
                const double r = fb / fc;
                p = s * (2.0 * half * qa * (qa - r) - (b - a) * (r - 1.0));
                q = (qa - 1.0) * (r - 1.0) * (s - 1.0);
            }
            if (p > 0.0)
                q = -q;
            p = std::fabs(p);
            // Interpolation is accepted if it stays well inside the bracket and is under half the
            // step before last; otherwise the interval is halved.
            if (2.0 * p < std::min(3.0 * half * q - std::fabs(tol * q), std::fabs(e * q))) {
                e = d;
                d = p / q;
            } else {
                d = half;
                e = d;
            }
        } else {
            d = half;
            e = d;
        }
        a = b;
        fa = fb;
        // Moving by at least tol towards c prevents stalling on steps too small to matter.
        b += std::fabs(d) > tol ? d : std::copysign(tol, half);
        fb = fn(b, ctx);
    }
    return not_a_number;
}
