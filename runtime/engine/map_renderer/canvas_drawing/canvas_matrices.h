#pragma once

#include "hal/kit/Matrix.h"

namespace Vexa_runtimecore::Map_renderer {

// Placement angles arrive in radians; the kit rotates by degrees.
inline constexpr double degrees_per_radian = 57.29577951308232;

// The matrix applied about the point (px, py) instead of the origin.
inline Kit::Matrix about(const Kit::Matrix& m, float px, float py)
{
    return Kit::Matrix::translate(px, py) * m * Kit::Matrix::translate(-px, -py);
}

} // namespace Vexa_runtimecore::Map_renderer
