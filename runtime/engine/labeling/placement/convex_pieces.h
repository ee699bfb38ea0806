#pragma once

#include "geometry/base/Point_2D.h"

#include <vector>

namespace Vexa_runtimecore::Labeling {

// Splits an open ring (no closing point) into convex pieces, greedily: the
// first piece starts at vertex 0 and takes, cyclically, every following
// vertex that keeps the piece's turn direction (also at the turns back to
// its first vertex) and whose chords to the piece's ends stay inside the
// ring; each vertex it refuses may start a later piece, built the same way,
// until every refused vertex lies in some piece. Pieces in the order built.
std::vector<std::vector<Geometry::Point_2D>> convex_pieces(const std::vector<Geometry::Point_2D>& ring);

} // namespace Vexa_runtimecore::Labeling
