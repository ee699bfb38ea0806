#pragma once

#include "geometry/base/Point_2D.h"

#include <vector>

namespace Vexa_runtimecore::Map_renderer {

// A ring is a list of points whose edges run from each point to the next and
// from the last back to the first (the last need not repeat the first).

// Even-odd rule with a ray towards +x; horizontal edges never count. An
// empty ring contains nothing.
bool point_in_ring(const std::vector<Geometry::Point_2D>& ring, const Geometry::Point_2D& point);

// Whether part of p→q lies in the ring; p and q are moved to that part's
// ends. Made for the convex zone cells of the MGRS grids: only the first two
// crossings of the ring are taken.
bool clip_segment_to_ring(const std::vector<Geometry::Point_2D>& ring, Geometry::Point_2D& p, Geometry::Point_2D& q);

} // namespace Vexa_runtimecore::Map_renderer
