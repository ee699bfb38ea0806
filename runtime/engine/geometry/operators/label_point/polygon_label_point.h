#pragma once

#include "geometry/base/Point_2D.h"

namespace Vexa_runtimecore::Geometry {

class Polygon;

// A point well inside a non-empty polygon, away from its boundary and near the
// centroid of its first ring: the centroid itself when it lies inside, else
// the best of up to 50 points halfway between the two lowest boundary
// crossings of vertical lines through three bands of the first ring's box,
// each scored by its distance to the boundary and ranked by nearness to the
// centroid. A triangle gives its centroid, a ring of no area its box's
// centre. A curve met by a scan line throws Internal_error.
Point_2D polygon_label_point(const Polygon& polygon);

} // namespace Vexa_runtimecore::Geometry
