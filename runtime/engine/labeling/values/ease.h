#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace Vexa_runtimecore::Map_renderer {

// Easing kinds: linear; quadratic, cubic, quartic and quintic in, out and
// in-out; sine, exponential and circular in, out and in-out. Kinds 11 and 12
// repeat 8 and 9.
inline constexpr std::int32_t ease_kind_count = 22;

// Each curve given m = t / d and h = t / (d / 2), the start b and the change
// c, in the order of terms of the standard equations. Inline, so that a loop
// over one kind loses its dispatch.
namespace ease_curves {

inline constexpr double pi = 3.14159265358979323846;

inline double linear(double m, double, double b, double c)
{
    return c * m + b;
}
inline double quadratic_in(double m, double, double b, double c)
{
    return c * m * m + b;
}
inline double quadratic_out(double m, double, double b, double c)
{
    return -c * m * (m - 2) + b;
}
inline double quadratic_in_out(double, double h, double b, double c)
{
    return h < 1 ? c / 2 * h * h + b : -c / 2 * ((h - 1) * (h - 3) - 1) + b;
}
inline double cubic_in(double m, double, double b, double c)
{
    return c * m * m * m + b;
}
inline double cubic_out(double m, double, double b, double c)
{
    const double n = m - 1;
    return c * (n * n * n + 1) + b;
}
inline double cubic_in_out(double, double h, double b, double c)
{
    if (h < 1)
        return c / 2 * h * h * h + b;
    const double n = h - 2;
    return c / 2 * (n * n * n + 2) + b;
}
inline double quartic_in(double m, double, double b, double c)
{
    const double m2 = m * m;
    return c * m2 * m2 + b;
}
inline double quartic_out(double m, double, double b, double c)
{
    const double n2 = (m - 1) * (m - 1);
    return -c * (n2 * n2 - 1) + b;
}
inline double quartic_in_out(double, double h, double b, double c)
{
    if (h < 1) {
        const double h2 = h * h;
        return c / 2 * h2 * h2 + b;
    }
    const double n2 = (h - 2) * (h - 2);
    return -c / 2 * (n2 * n2 - 2) + b;
}
inline double quintic_in(double m, double, double b, double c)
{
    const double m2 = m * m;
    return c * m2 * m2 * m + b;
}
inline double sine_in(double m, double, double b, double c)
{
    return -c * std::cos(m * (pi / 2)) + c + b;
}
inline double sine_out(double m, double, double b, double c)
{
    return c * std::sin(m * (pi / 2)) + b;
}
inline double sine_in_out(double m, double, double b, double c)
{
    return -c / 2 * (std::cos(pi * m) - 1) + b;
}
inline double exponential_in(double m, double, double b, double c)
{
    return c * std::exp2(10 * (m - 1)) + b;
}
inline double exponential_out(double m, double, double b, double c)
{
    return c * (1 - std::exp2(-10 * m)) + b;
}
inline double exponential_in_out(double, double h, double b, double c)
{
    return h < 1 ? c / 2 * std::exp2(10 * (h - 1)) + b : c / 2 * (2 - std::exp2(-10 * (h - 1))) + b;
}
inline double circular_in(double m, double, double b, double c)
{
    return -c * (std::sqrt(1 - m * m) - 1) + b;
}
inline double circular_out(double m, double, double b, double c)
{
    return c * std::sqrt(1 - (m - 1) * (m - 1)) + b;
}
inline double circular_in_out(double, double h, double b, double c)
{
    return h < 1 ? -c / 2 * (std::sqrt(1 - h * h) - 1) + b : c / 2 * (std::sqrt(1 - (h - 2) * (h - 2)) + 1) + b;
}

} // namespace ease_curves

// The value at time t of the curve of the kind that runs from b at t = 0 to
// b + c at t = d. t is not clamped and d is not checked; the exponential
// curves keep their end offsets (kind 16 gives b + c / 1024 at t = 0). An
// unknown kind gives NaN.
inline double ease(std::int32_t kind, double t, double b, double c, double d)
{
    using namespace ease_curves;
    // Each curve gets only the ratio it reads: a division is most of the
    // cost of the cheaper ones.
    switch (kind) {
    case 0:
        return linear(t / d, 0, b, c);
    case 1:
        return quadratic_in(t / d, 0, b, c);
    case 2:
        return quadratic_out(t / d, 0, b, c);
    case 3:
        return quadratic_in_out(0, t / (d / 2), b, c);
    case 4:
        return cubic_in(t / d, 0, b, c);
    case 5:
        return cubic_out(t / d, 0, b, c);
    case 6:
        return cubic_in_out(0, t / (d / 2), b, c);
    case 7:
        return quartic_in(t / d, 0, b, c);
    case 8:
    case 11:
        return quartic_out(t / d, 0, b, c);
    case 9:
    case 12:
        return quartic_in_out(0, t / (d / 2), b, c);
    case 10:
        return quintic_in(t / d, 0, b, c);
    case 13:
        return sine_in(t / d, 0, b, c);
    case 14:
        return sine_out(t / d, 0, b, c);
    case 15:
        return sine_in_out(t / d, 0, b, c);
    case 16:
        return exponential_in(t / d, 0, b, c);
    case 17:
        return exponential_out(t / d, 0, b, c);
    case 18:
        return exponential_in_out(0, t / (d / 2), b, c);
    case 19:
        return circular_in(t / d, 0, b, c);
    case 20:
        return circular_out(t / d, 0, b, c);
    case 21:
        return circular_in_out(0, t / (d / 2), b, c);
    default:
        return std::numeric_limits<double>::quiet_NaN();
    }
}

} // namespace Vexa_runtimecore::Map_renderer
