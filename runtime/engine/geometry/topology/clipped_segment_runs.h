#pragma once

#include "geometry/base/Envelope_2D.h"

#include <vector>

namespace Vexa_runtimecore::Geometry {

class Geometry;

// A run of consecutive segments first..last of one path.
struct Segment_run
{
    int path;
    int first;
    int last;
};

// What a clipped addition of a polyline or polygon keeps, found with its
// segment quad tree: the runs of segments meeting the envelope (a polyline)
// or the horizontal or vertical strip through it, whichever holds fewer (a
// polygon: each ring still crosses the strip as often as before, so no point
// of the envelope changes sides), in the order the tree yields them, with
// the most vertices copying them can take. False, with no runs, when the
// geometry is to be added whole instead: 10 vertices or fewer, no tree, or
// every segment in the region.
bool find_clipped_segment_runs(
    const Geometry& multipath, const Envelope_2D& envelope, std::vector<Segment_run>& runs, int& capacity);

} // namespace Vexa_runtimecore::Geometry
