#pragma once

#include "geometry/base/Envelope_2D.h"

#include <memory>

namespace Vexa_runtimecore::Geometry {

class Multi_path_impl;
class Multi_vertex_geometry_impl;
class Quad_tree_impl;

// Quad trees over a geometry's parts, owned by the caller. The segment and
// path trees cover the geometry's loose envelope; an entry that does not fit
// (a curve bulging beyond it) makes the builder start over once on the exact
// envelope of the vertices (curves left out), and a second misfit throws
// Internal_error.

// Every segment, closing segments included: the entry value is the index of
// its start vertex, the envelope the segment's (curves included).
std::unique_ptr<Quad_tree_impl> build_segment_quad_tree(const Multi_path_impl& multipath);
// Every path with its envelope; the entry value is the path index.
std::unique_ptr<Quad_tree_impl> build_path_quad_tree(const Multi_path_impl& multipath);
// Only the segments whose envelopes meet the given one (touching counts).
std::unique_ptr<Quad_tree_impl> build_segment_quad_tree_in_envelope(
    const Multi_path_impl& multipath, const Envelope_2D& envelope);
// Over the given envelope, the vertices inside it (closed) as points; the
// entry value is the vertex index.
std::unique_ptr<Quad_tree_impl> build_point_quad_tree_in_envelope(
    const Multi_vertex_geometry_impl& geometry, const Envelope_2D& envelope);

} // namespace Vexa_runtimecore::Geometry
