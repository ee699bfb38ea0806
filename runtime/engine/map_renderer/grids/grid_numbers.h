#pragma once

#include "geometry/base/Point_2D.h"

#include <cmath>
#include <limits>

namespace Vexa_runtimecore::Map_renderer {

// The threshold of the grids' degenerate-geometry tests (parallel lines,
// zero chords, exactly vertical edges): the double machine epsilon.
constexpr double grid_epsilon = std::numeric_limits<double>::epsilon();

// A point with a NaN coordinate could not be projected and is not drawn.
inline bool has_nan(const Geometry::Point_2D& point)
{
    return std::isnan(point.x) || std::isnan(point.y);
}

} // namespace Vexa_runtimecore::Map_renderer
