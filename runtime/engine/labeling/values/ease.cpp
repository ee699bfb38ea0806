/*
 * Computes easing values through a table of curve functions that share one signature. ease checks
 * the kind, divides t by the whole and by half the duration, and calls the function at that index;
 * a curve reads the one ratio it needs and ignores the other. Over the duration m runs from 0 to
 * 1, while h runs from 0 to 2 and reaches the midpoint at 1, where the curves that read it change
 * formula.
 */
#include "labeling/values/ease.h"

#include <array>
#include <cmath>
#include <limits>

namespace Vexa_runtimecore::Map_renderer {

namespace {

constexpr double pi = 3.14159265358979323846;

// Each curve given m = t / d and h = t / (d / 2), the start b and the
// change c, in the order of terms of the standard equations.
using Curve = double (*)(double m, double h, double b, double c);

double linear(double m, double, double b, double c)
{
    return c * m + b;
}
double quadratic_in(double m, double, double b, double c)
{
    return c * m * m + b;
}
double quadratic_out(double m, double, double b, double c)
{
    return -c * m * (m - 2) + b;
}
// The halves meet at h = 1: the second gives -c / 2 * (0 - 1) + b, which is half the change, and
// at h = 2 it gives b + c.
double quadratic_in_out(double, double h, double b, double c)
{
    return h < 1 ? c / 2 * h * h + b : -c / 2 * ((h - 1) * (h - 3) - 1) + b;
}
double cubic_in(double m, double, double b, double c)
{
    return c * m * m * m + b;
}
double cubic_out(double m, double, double b, double c)
{
    const double n = m - 1;
    return c * (n * n * n + 1) + b;
}
double cubic_in_out(double, double h, double b, double c)
{
    if (h < 1)
        return c / 2 * h * h * h + b;
    const double n = h - 2;
    return c / 2 * (n * n * n + 2) + b;
}
double quartic_in(double m, double, double b, double c)
{
    const double m2 = m * m;
    return c * m2 * m2 + b;
}
double quartic_out(double m, double, double b, double c)
{
    const double n2 = (m - 1) * (m - 1);
    return -c * (n2 * n2 - 1) + b;
}
double quartic_in_out(double, double h, double b, double c)
{
    if (h < 1) {
        const double h2 = h * h;
        return c / 2 * h2 * h2 + b;
    }
    const double n2 = (h - 2) * (h - 2);
    return -c / 2 * (n2 * n2 - 2) + b;
}
double quintic_in(double m, double, double b, double c)
{
    const double m2 = m * m;
    return c * m2 * m2 * m + b;
}
double sine_in(double m, double, double b, double c)
{
    return -c * std::cos(m * (pi / 2)) + c + b;
}
double sine_out(double m, double, double b, double c)
{
    return c * std::sin(m * (pi / 2)) + b;
}
// One cosine covers both halves, so there is no branch and m serves instead of h.
double sine_in_out(double m, double, double b, double c)
{
    return -c / 2 * (std::cos(pi * m) - 1) + b;
}
double exponential_in(double m, double, double b, double c)
{
    return c * std::exp2(10 * (m - 1)) + b;
}
double exponential_out(double m, double, double b, double c)
{
    return c * (1 - std::exp2(-10 * m)) + b;
}
// Both formulas give b + c / 2 at h = 1, while h = 0 gives b + c / 2048, not b.
double exponential_in_out(double, double h, double b, double c)
{
    return h < 1 ? c / 2 * std::exp2(10 * (h - 1)) + b : c / 2 * (2 - std::exp2(-10 * (h - 1))) + b;
}
// Past m = 1 the root's argument turns negative and the result is NaN.
double circular_in(double m, double, double b, double c)
{
    return -c * (std::sqrt(1 - m * m) - 1) + b;
}
double circular_out(double m, double, double b, double c)
{
    return c * std::sqrt(1 - (m - 1) * (m - 1)) + b;
}
double circular_in_out(double, double h, double b, double c)
{
    return h < 1 ? -c / 2 * (std::sqrt(1 - h * h) - 1) + b : c / 2 * (std::sqrt(1 - (h - 2) * (h - 2)) + 1) + b;
}

// Indexed by kind, so the order of the entries is fixed by the kind numbers; an entry left out at
// the end would be a null pointer.
constexpr std::array<Curve, ease_kind_count> curves { linear, quadratic_in, quadratic_out, quadratic_in_out, cubic_in,
    cubic_out, cubic_in_out, quartic_in, quartic_out, quartic_in_out, quintic_in, quartic_out, quartic_in_out, sine_in,
    sine_out, sine_in_out, exponential_in, exponential_out, exponential_in_out, circular_in, circular_out,
    circular_in_out };

} // namespace

double ease(std::int32_t kind, double t, double b, double c, double d)
{
    if (kind < 0 || kind >= ease_kind_count)
        return std::numeric_limits<double>::quiet_NaN();
    return curves[static_cast<std::size_t>(kind)](t / d, t / (d / 2), b, c);
}

} // namespace Vexa_runtimecore::Map_renderer
