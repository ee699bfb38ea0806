/*
 * Evaluates its functions by power series summed backwards in Horner form, after moving the
 * argument to where few terms are enough. The dilogarithm does so by calling itself on a mapped
 * argument; the scaled forms use a fixed series while e is small and fall back on it otherwise.
 */
#include "geometry/math/series.h"

#include "geometry/math/numeric_conversion.h"

#include <cmath>

namespace Vexa_runtimecore::Geometry {

namespace {
constexpr double pi_squared_over_6 = 1.6449340668482264;
constexpr double ln_1e_16 = -36.841361487904734;

// 1 / k^2 for the scaled dilogarithm's fixed 60 terms, made by the compiler
// with the same rounding as the division at run time: its Horner loop would
// otherwise divide once per term.
constexpr int scaled_terms = 60;
struct Inverse_squares
{
    double of[scaled_terms + 1] = {};
    constexpr Inverse_squares()
    {
        for (int k = 1; k <= scaled_terms; ++k)
            of[k] = 1.0 / (double(k) * double(k));
    }
};
constexpr Inverse_squares inverse_squares;
} // namespace

double dilogarithm(double x)
{
    if (x >= 1.0)
        return pi_squared_over_6;
    if (x == 0.0)
        return 0.0;
    if (x < 0.0) {
        // Maps a negative x into (0, 1): x = -1 gives c = 1 and continues at 0.5.
        const double c = -x;
        const double l = std::log1p(c);
        return -0.5 * l * l - dilogarithm(c / (1.0 + c));
    }
    // Reflects to 1 - x, below 0.5, as the series converges slowly near 1.
    if (x > 0.5)
        return pi_squared_over_6 - dilogarithm(1.0 - x) - std::log(1.0 - x) * std::log(x);
    // Enough terms for 16 digits at this x.
    const int n = 1 - truncate_to_int(16.0 * std::log(10.0) / std::log(x) - 1.5);
    double s = 0.0;
    for (int k = n; k >= 1; --k)
        s = s * x + 1.0 / (double(k) * double(k));
    return s * x;
}

double dilog_scaled(double x, double e)
{
    if (std::fabs(e) < 0.1) {
        const double xe = x * e;
        double s = 0.0;
        for (int k = scaled_terms; k >= 1; --k)
            s = s * xe + inverse_squares.of[k];
        // Nothing is divided by e, so e = 0 gives exactly x.
        return x * s;
    }
    return dilogarithm(x * e) / e;
}

void dilog_scaled_4(const double (&x)[4], double e, double (&result)[4])
{
    // The negated test sends a NaN e the same way as in dilog_scaled.
    if (!(std::fabs(e) < 0.1)) {
        for (int i = 0; i < 4; ++i)
            result[i] = dilog_scaled(x[i], e);
        return;
    }
    double xe[4];
    double s[4] = { 0.0, 0.0, 0.0, 0.0 };
    for (int i = 0; i < 4; ++i)
        xe[i] = x[i] * e;
    for (int k = scaled_terms; k >= 1; --k)
        for (int i = 0; i < 4; ++i)
            s[i] = s[i] * xe[i] + inverse_squares.of[k];
    for (int i = 0; i < 4; ++i)
        result[i] = x[i] * s[i];
}

double atanh_over_x(double x)
{
    if (x == 0.0)
        return 1.0;
    if (std::fabs(x) > 0.25)
        return 0.5 * std::log((1.0 + x) / (1.0 - x)) / x;
    const double b = x * x;
    // Fewer terms for smaller x: x = 0.25 gives n = 29. If x * x underflows to 0, the quotient is
    // 0, n is 3 and the result 1.
    const int n = 2 * truncate_to_int(ln_1e_16 / std::log(b) + 2.5) - 1;
    double s = 0.0;
    for (int j = n; j >= 3; j -= 2)
        s = b * (1.0 / j + s);
    return 1.0 + s;
}

} // namespace Vexa_runtimecore::Geometry
