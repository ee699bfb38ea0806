#pragma once

#include "geometry/base/Point_2D.h"

#include <vector>

namespace Vexa_runtimecore::Geometry {

// Whether the segments of one closed ring (each vertex to the next, the
// last to the first) stand plainly apart, as segments_clearly_apart says of
// any segments, by another proof, which holds where long segments
// meet many others' boxes: a centre that sees the ring wind once round it,
// clockwise, every vertex a turn on from the one before, keeps each
// segment in its own wedge. False when no such centre is found cheaply, or
// the wedges leave two segments too near, or two neighbours are too near
// each other's line where the sweep compares them.
bool star_ring_clearly_apart(const std::vector<Point_2D>& ring, double reach);

} // namespace Vexa_runtimecore::Geometry
