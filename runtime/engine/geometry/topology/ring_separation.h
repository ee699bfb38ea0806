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

// Whether crack and cluster at the tolerance would give the closed rings
// back as they are, vertex for vertex: their segments and their vertices
// farther apart than its cracks and clusters reach there, except that rings
// may meet at positions they share exactly, as the topology leaves them
// where two rings touch. Ring r holds the positions from ring_starts[r] up
// to ring_starts[r + 1]. Orientation and order are not looked at. False
// when that is not shown cheaply.
bool rings_clearly_apart(const std::vector<Point_2D>& xy, const std::vector<int>& ring_starts, double tolerance);

} // namespace Vexa_runtimecore::Geometry
