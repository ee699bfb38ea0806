#pragma once

#include "geometry/base/Point_2D.h"
#include "geometry/base/Proximity_2D_result.h"

namespace Vexa_runtimecore::Geometry {

class Multi_path_impl;

// The nearest point of a polyline's or polygon's segments to a query point
// (not NaN), walking every segment path by path; the first segment in walk
// order that reaches the minimum gives the coordinate and its start vertex
// the index. With calculate_side the result's right-side flag tells whether
// the query lies right of the segment's direction; where several segments
// share the nearest point (a vertex) the turn of the path there decides.
// Without any segment (every path a lone vertex) the answer has index -1, a
// NaN coordinate and distance sqrt(largest double).
Proximity_2D_result nearest_coordinate(const Multi_path_impl& multipath, const Point_2D& point, bool calculate_side);

} // namespace Vexa_runtimecore::Geometry
