#pragma once

#include "geometry/base/Envelope_2D.h"
#include "geometry/segments/Line.h"

#include <memory>

namespace Vexa_runtimecore::Geometry {

class Geometry;
class Multi_path_impl;
class Quad_tree_impl;

// Straight segments of a multipath named by their start vertex, as the
// segment quad trees name them: a closed path's last vertex starts its
// closing segment.

const Multi_path_impl& multipath_impl(const Geometry& multipath);

// Where the segment starting at v ends.
int segment_end_vertex(const Multi_path_impl& multipath, int v);
// The segment after or before the one at v in its path, wrapping around a
// closed path; -1 at an open path's ends.
int next_segment_vertex(const Multi_path_impl& multipath, int v);
int prev_segment_vertex(const Multi_path_impl& multipath, int v);
// The segment at v as a line; a curve there throws Internal_error, since
// the relations walk straight segments only.
Line segment_line(const Multi_path_impl& multipath, int v);

// The geometry's own segment quad tree when its accelerators carry one,
// else one built for the call over the region's segments.
std::shared_ptr<Quad_tree_impl> segment_tree_for(const Multi_path_impl& multipath, const Envelope_2D& region);
// The path quad tree of its accelerators, or null.
std::shared_ptr<Quad_tree_impl> path_tree_of(const Multi_path_impl& multipath);
// Some path envelope in the tree comes within t of the envelope.
bool any_path_near(const Quad_tree_impl& path_tree, const Envelope_2D& envelope, double tolerance);

// The envelope of a grown by t, met with b's grown by t: where the two can
// touch.
Envelope_2D common_search_region(const Envelope_2D& a, const Envelope_2D& b, double tolerance);

} // namespace Vexa_runtimecore::Geometry
