#pragma once

#include "geometry/base/Point_2D.h"

#include <vector>

namespace Vexa_runtimecore::Labeling {

class Label_part;

// The point `distance` along the part from its first point; (0, 0) for a
// part of fewer than two points. Inside a zero-length segment it is the
// segment's start; below 0 it moves back along the first segment.
Geometry::Point_2D point_at_distance(const Label_part& part, double distance);

// The area-weighted centroid of a closed ring of at least four points, else
// the length-weighted average of the segment midpoints; (0, 0) when there is
// no weight, before anything divides by it.
Geometry::Point_2D ring_centroid(const std::vector<Geometry::Point_2D>& points);

// Inside by crossings of the vertical line through the point; a vertex of
// the ring is inside, an empty ring holds nothing.
bool contains(const std::vector<Geometry::Point_2D>& ring, Geometry::Point_2D point);

} // namespace Vexa_runtimecore::Labeling
