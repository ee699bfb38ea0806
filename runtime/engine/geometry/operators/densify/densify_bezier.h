#pragma once

#include "geometry/model/Shared_callback_ref.h"
#include "geometry/operators/densify/Densify_parameters.h"

namespace Vexa_runtimecore::Geometry {

class Cubic_bezier;
class Multi_path_impl;
class Point;
class Segment_buffer;

// Appends a cubic Bezier to the output as straight pieces, by adaptive
// subdivision of its parameter range: an interval is halved (or cut at the
// curve's slowest point when that lies near its middle) while its piece's
// control polygon is longer than the length limit, its control points stray
// from its chord by more than the deviation limit, or its control polygon
// turns by more than the angle limit. With every limit off the curve becomes
// one straight piece.
//
// The subdivision always runs over the curve oriented from its lower end, so
// it cuts the same points whichever way the curve runs; they are emitted in
// the curve's own direction. first_of_path starts a new path at the curve's
// start; closing leaves out its end point. scratch holds the reversed copy
// and point the vertex being appended. The tracker is polled once per
// interval looked at.
void densify_bezier(const Cubic_bezier& curve, const Densify_parameters& parameters, bool first_of_path,
    bool closing, Multi_path_impl& output, Segment_buffer& scratch, Point& point, Progress_tracker* progress_tracker);

} // namespace Vexa_runtimecore::Geometry
