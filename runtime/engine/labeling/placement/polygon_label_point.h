#pragma once

#include "geometry/base/Point_2D.h"

#include <vector>

namespace Vexa_runtimecore::Labeling {

// A point inside a polygon ring and away from its holes (those whose first
// point lies in the ring) for a horizontal label: the ring and holes are
// simplified by a hundredth of the ring's smaller side and triangulated; of
// the fan of triangles around the best-covered corner of the largest
// triangle, the largest chain of neighbours makes a ring whose largest
// convex piece gives its centroid. (0, 0) for an empty ring or one without
// triangles (all points on one line); the first point of a ring of one or
// two points.
Geometry::Point_2D polygon_label_point(
    const std::vector<Geometry::Point_2D>& ring, const std::vector<std::vector<Geometry::Point_2D>>& holes);

} // namespace Vexa_runtimecore::Labeling
