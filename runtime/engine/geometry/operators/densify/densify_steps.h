#pragma once

#include "geometry/operators/densify/Densify_parameters.h"

#include <cstdint>

namespace Vexa_runtimecore::Geometry {

class Segment;

// How finely a Line or an Elliptic_arc is cut: the parameter step s of its
// pieces, the least of the steps the length, deviation and angle limits ask
// for (1, one piece, when every limit is off). A Cubic_bezier, or any other
// curve, throws Not_implemented when the length limit is on; the deviation
// and angle limits only cut arcs.
double densify_step(const Segment& segment, const Densify_parameters& parameters);

// The number of equal pieces for a parameter step: ceil(1 / s), 1 when s is
// not below 1 (or NaN), at most 2147483647.
std::int64_t piece_count_for_step(double s);

// The pieces of a straight segment of the given length under a length limit:
// ceil(length / limit) when it is strictly longer, else 1; at most
// 2147483647.
std::int64_t piece_count_for_length(double length, double max_segment_length);

} // namespace Vexa_runtimecore::Geometry
