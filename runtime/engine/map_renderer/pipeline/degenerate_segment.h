#pragma once

#include "geometry/base/Point_2D.h"

namespace Vexa_runtimecore::Map_renderer {

// Start and end equal as doubles; a coordinate that is not a number makes
// them unequal.
inline bool is_degenerate_segment(const Geometry::Point_2D& start, const Geometry::Point_2D& end)
{
    return start.x == end.x && start.y == end.y;
}

} // namespace Vexa_runtimecore::Map_renderer
