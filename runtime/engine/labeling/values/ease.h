#pragma once

#include <cstdint>

namespace Vexa_runtimecore::Map_renderer {

// Easing kinds: linear; quadratic, cubic, quartic and quintic in, out and
// in-out; sine, exponential and circular in, out and in-out. Kinds 11 and 12
// repeat 8 and 9.
inline constexpr std::int32_t ease_kind_count = 22;

// The value at time t of the curve of the kind that runs from b at t = 0 to
// b + c at t = d. t is not clamped and d is not checked; the exponential
// curves keep their end offsets (kind 16 gives b + c / 1024 at t = 0). An
// unknown kind gives NaN.
double ease(std::int32_t kind, double t, double b, double c, double d);

} // namespace Vexa_runtimecore::Map_renderer
