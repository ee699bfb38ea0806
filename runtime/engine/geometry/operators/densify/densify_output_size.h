#pragma once

#include "geometry/operators/densify/Densify_parameters.h"

#include <cstdint>

namespace Vexa_runtimecore::Geometry {

class Multi_path_impl;
class Segment;

// A geometry counts its vertices in an int: no densified result may hold
// more. Counted in 64 bits ahead, a call that would pass it is refused before
// anything is allocated; under overcommit an allocation of that size would
// not fail but bring the process down later.
constexpr std::int64_t max_densified_vertices = 2147483647;

// Invalid_argument when count passes max_densified_vertices.
void check_densified_vertex_count(std::int64_t count);

// The vertices the segment rule appends after a path's start point for one
// segment (its end point too unless closing). Exact for lines and arcs; a
// Bezier, whose subdivision adapts, counts the least its length limit
// needs.
std::int64_t count_densified_segment(const Segment& segment, const Densify_parameters& parameters, bool closing);

// The vertices of a densified multipath walked segment by segment; paths
// without segments give none.
std::int64_t count_densified_segments(const Multi_path_impl& input, const Densify_parameters& parameters);

} // namespace Vexa_runtimecore::Geometry
