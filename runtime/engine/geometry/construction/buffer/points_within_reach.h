#pragma once

#include "geometry/base/Point_2D.h"

#include <vector>

namespace Vexa_runtimecore::Geometry {

// The points split into groups that reach one another: two points no
// farther apart than `reach` share a group, and so do the points chained
// to them that way. Each group lists its points' indices in increasing
// order; the groups are ordered by their first index. Points whose grid of
// cells would be too large to index (a reach far below the points' spread)
// come back as one group.
std::vector<std::vector<int>> group_points_within_reach(const std::vector<Point_2D>& points, double reach);

} // namespace Vexa_runtimecore::Geometry
