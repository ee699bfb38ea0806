/*
 * Arithmetic on values with an absolute error bound: each operator computes the rounded result,
 * propagates the operands' bounds and adds the rounding of the result itself. Comparisons are left
 * to the callers, which test a value against its bound or use ranges_meet.
 */
#include "geometry/math/Error_bounded_double.h"

#include "geometry/math/math_constants.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Vexa_runtimecore::Geometry {

namespace { }

void Error_bounded_double::sqrt()
{
    const double v = value;
    const double e = error;
    if (v >= 0.0) {
        const double r = std::sqrt(v);
        double dr;
        // Far from zero the slope e / (2r) is enough. Nearer, the lower side is the wider one: {4,
        // 1} gives 2 - sqrt(3) = 0.268 instead of 0.25. The strict comparisons keep {0, 0} out of
        // the first case, where it would divide 0 by 0.
        if (v > 10.0 * e)
            dr = 0.5 * e / r;
        else if (v > e)
            dr = r - std::sqrt(v - e);
        else
            dr = std::max(std::sqrt(e + v) - r, r);
        value = r;
        error = dr + epsilon * std::fabs(r);
    } else if (v < -e) {
        value = std::numeric_limits<double>::quiet_NaN();
        error = value;
    } else {
        value = 0.0;
        error = std::sqrt(e);
    }
}

Error_bounded_double operator+(const Error_bounded_double& x, const Error_bounded_double& y)
{
    const double r = x.value + y.value;
    return { r, x.error + y.error + std::fabs(r) * epsilon };
}

Error_bounded_double operator-(const Error_bounded_double& x, const Error_bounded_double& y)
{
    const double r = x.value - y.value;
    return { r, x.error + y.error + std::fabs(r) * epsilon };
}

Error_bounded_double operator*(const Error_bounded_double& x, const Error_bounded_double& y)
{
    const double r = x.value * y.value;
    // {3, 0.1} * {2, 0.2} gives 6 with the bound 0.6 + 0.2 + 0.02 = 0.82, which reaches the
    // extreme product 3.1 * 2.2 = 6.82.
    return { r,
        std::fabs(x.value) * y.error + std::fabs(y.value) * x.error + x.error * y.error + std::fabs(r) * epsilon };
}

Error_bounded_double operator/(const Error_bounded_double& x, const Error_bounded_double& y)
{
    const double r = x.value / y.value;
    const double ay = std::fabs(y.value);
    double e = (x.error + std::fabs(r) * y.error) / ay;
    // A divisor whose bound is not small against it widens the quotient's.
    if (y.error > 0.01 * ay) {
        // The factor 1 + k + k^2 is the start of the series for 1 / (1 - k).
        const double k = y.error / ay;
        e *= 1.0 + k * (1.0 + k);
    }
    return { r, e + std::fabs(r) * epsilon };
}

bool ranges_meet(const Error_bounded_double& ball, double lo, double hi)
{
    const double b_lo = ball.value - ball.error;
    const double b_hi = ball.value + ball.error;
    if (std::isnan(b_lo) || std::isnan(b_hi))
        return false;
    return b_lo <= hi && b_hi >= lo;
}

} // namespace Vexa_runtimecore::Geometry
