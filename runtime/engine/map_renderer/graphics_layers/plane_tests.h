#pragma once

#include "geometry/base/Point_2D.h"

#include <vector>

namespace Vexa_runtimecore::Map_renderer {

// Whether the point lies inside the ring (closed implicitly), even-odd.
bool inside_ring(const Geometry::Point_2D& p, const std::vector<Geometry::Point_2D>& ring);
// Whether an edge of ring a crosses an edge of ring b (both closed
// implicitly).
bool ring_edges_cross(const std::vector<Geometry::Point_2D>& a, const std::vector<Geometry::Point_2D>& b);
// The squared distance between the segments a-b and c-d, 0 where they cross.
double squared_segment_distance(
    const Geometry::Point_2D& a, const Geometry::Point_2D& b, const Geometry::Point_2D& c, const Geometry::Point_2D& d);

} // namespace Vexa_runtimecore::Map_renderer
