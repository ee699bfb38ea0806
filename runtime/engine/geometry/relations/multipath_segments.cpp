/*
 * Steps through a multipath's segments by their start vertices and finds the quad trees and the
 * region that searches over them use. Stepping stays within one path, and a tree held by the
 * accelerators is preferred to building one.
 */
#include "geometry/relations/multipath_segments.h"

#include "geometry/accelerators/quad_tree_builders.h"
#include "geometry/errors/geometry_errors.h"
#include "geometry/index/Quad_tree_impl.h"
#include "geometry/index/Quad_tree_iterator_impl.h"
#include "geometry/model/Geometry.h"
#include "geometry/multi_vertex/Geometry_accelerators.h"
#include "geometry/multi_vertex/Multi_path_impl.h"
#include "geometry/relations/envelope_relations.h"

namespace Vexa_runtimecore::Geometry {

// The cast is not checked, so the caller must pass a polyline or polygon.
const Multi_path_impl& multipath_impl(const Geometry& multipath)
{
    return static_cast<const Multi_path_impl&>(*multipath.get_impl());
}

int segment_end_vertex(const Multi_path_impl& multipath, int v)
{
    const int p = multipath.find_path_index(v);
    // With vertices 4 to 7, v = 6 gives 7 and v = 7 wraps to 4. An open path wraps too, so its
    // last vertex must not be passed.
    return v + 1 < multipath.get_path_end(p) ? v + 1 : multipath.get_path_start(p);
}

int next_segment_vertex(const Multi_path_impl& multipath, int v)
{
    const int p = multipath.find_path_index(v);
    const int start = multipath.get_path_start(p);
    const int segments = multipath.get_path_segment_count(p);
    if (v + 1 < start + segments)
        return v + 1;
    // A closed path of one segment has no other segment to go to, hence -1.
    return multipath.has_closed_flag(p) && segments > 1 ? start : -1;
}

int prev_segment_vertex(const Multi_path_impl& multipath, int v)
{
    const int p = multipath.find_path_index(v);
    const int start = multipath.get_path_start(p);
    const int segments = multipath.get_path_segment_count(p);
    if (v > start)
        return v - 1;
    // For a closed path with vertices 4 to 7, the one before 4 is 4 + 4 - 1 = 7, the closing
    // segment.
    return multipath.has_closed_flag(p) && segments > 1 ? start + segments - 1 : -1;
}

Line segment_line(const Multi_path_impl& multipath, int v)
{
    if (multipath.is_curve_segment(v))
        throw_internal_error();
    const Point_2D from = multipath.get_xy(v);
    const Point_2D to = multipath.get_xy(segment_end_vertex(multipath, v));
    return Line(from.x, from.y, to.x, to.y);
}

std::shared_ptr<Quad_tree_impl> segment_tree_for(const Multi_path_impl& multipath, const Envelope_2D& region)
{
    // The geometry's own tree is returned without regard to the region, so callers must still
    // check each candidate.
    if (const auto accelerators = multipath.get_accelerators())
        if (const auto& tree = accelerators->get_quad_tree())
            return tree;
    return build_segment_quad_tree_in_envelope(multipath, region);
}

std::shared_ptr<Quad_tree_impl> path_tree_of(const Multi_path_impl& multipath)
{
    if (const auto accelerators = multipath.get_accelerators())
        return accelerators->get_path_quad_tree();
    return nullptr;
}

bool any_path_near(const Quad_tree_impl& path_tree, const Envelope_2D& envelope, double tolerance)
{
    return path_tree.get_iterator(envelope, tolerance)->next() != -1;
}

Envelope_2D common_search_region(const Envelope_2D& a, const Envelope_2D& b, double tolerance)
{
    Envelope_2D region = inflated_envelope(a, tolerance);
    // An empty region tells callers that no search is needed. A region that is not empty proves no
    // contact: at tolerance 0.1, extents ending at 10 and starting at 10.15 still share 10.05 to
    // 10.1.
    if (!region.intersect(inflated_envelope(b, tolerance)))
        region.set_empty();
    return region;
}

} // namespace Vexa_runtimecore::Geometry
