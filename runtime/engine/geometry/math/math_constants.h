#pragma once

#include <limits>

namespace Vexa_runtimecore::Geometry {

// The constants the geometry code shares, written once: files compiled
// together in one unity batch see each other's namespace-scope names.
inline constexpr double pi = 3.141592653589793;
inline constexpr double half_pi = 1.5707963267948966;
inline constexpr double two_pi = 6.283185307179586;
// 2^-52, the spacing of doubles at 1.
inline constexpr double epsilon = 2.220446049250313e-16;
// A missing coordinate or bound.
inline constexpr double nan = std::numeric_limits<double>::quiet_NaN();

} // namespace Vexa_runtimecore::Geometry
