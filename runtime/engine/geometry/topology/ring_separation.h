#pragma once

#include "geometry/base/Point_2D.h"

#include <vector>

namespace Vexa_runtimecore::Geometry {

// Whether one closed ring of finite positions (each vertex to the next, the
// last to the first) is so plainly simple at the tolerance that crack and
// cluster and the ring fixer would give it back as it is: its segments and
// its vertices farther apart than they reach there, and wound clockwise.
// False when that is not shown cheaply.
bool ring_clearly_simple(const std::vector<Point_2D>& ring, double tolerance);

} // namespace Vexa_runtimecore::Geometry
