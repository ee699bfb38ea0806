#pragma once

namespace Vexa_runtimecore::Geometry {

class Point;

// A copy of p1 moved to the weighted average of the two positions; an axis
// on which the two agree keeps p1's value exactly. Empty_geometry when
// either point is empty.
Point merge_points_weighted(const Point& p1, double w1, const Point& p2, double w2);

} // namespace Vexa_runtimecore::Geometry
