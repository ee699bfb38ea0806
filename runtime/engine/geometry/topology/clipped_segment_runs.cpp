#include "geometry/topology/clipped_segment_runs.h"

#include "geometry/base/Geometry_type.h"
#include "geometry/index/Quad_tree_impl.h"
#include "geometry/multi_vertex/Geometry_accelerators.h"
#include "geometry/multi_vertex/Multi_path_impl.h"
#include "geometry/multi_vertex/Multi_path_impl_Segment_iterator_impl.h"

#include <algorithm>
#include <memory>

namespace Vexa_runtimecore::Geometry {

namespace {

// Up to this many vertices a search costs more than copying everything.
constexpr int whole_copy_vertex_limit = 10;

} // namespace

bool find_clipped_segment_runs(
    const Geometry& multipath, const Envelope_2D& envelope, std::vector<Segment_run>& runs, int& capacity)
{
    runs.clear();
    const auto& source = static_cast<const Multi_path_impl&>(*multipath.get_impl());
    const int vertex_total = source.get_point_count();
    if (vertex_total <= whole_copy_vertex_limit)
        return false;
    const std::shared_ptr<Geometry_accelerators> accelerators = source.get_accelerators();
    const std::shared_ptr<Quad_tree_impl> tree = accelerators ? accelerators->get_quad_tree() : nullptr;
    if (!tree)
        return false;

    // The tree's extent holds every segment, so it stands in for the
    // strip's infinite length.
    const bool polygon = multipath.get_type() == Geometry_type::Polygon;
    Envelope_2D region = envelope;
    int hits = 0;
    if (polygon) {
        const Envelope_2D& extent = tree->get_extent();
        const Envelope_2D horizontal(extent.xmin, envelope.ymin, extent.xmax, envelope.ymax);
        const Envelope_2D vertical(envelope.xmin, extent.ymin, envelope.xmax, extent.ymax);
        const int horizontal_hits = tree->get_intersection_count(horizontal, 0.0);
        const int vertical_hits = tree->get_intersection_count(vertical, 0.0);
        region = horizontal_hits < vertical_hits ? horizontal : vertical;
        hits = std::min(horizontal_hits, vertical_hits);
    } else {
        hits = tree->get_intersection_count(envelope, 0.0);
    }
    if (hits >= vertex_total)
        return false;

    // A run of k segments copies at most k + 1 vertices, and the runs of one
    // path at most its vertices plus the first one again when the last run
    // wraps around to close the path: hence the path count beside the
    // vertex count.
    capacity = std::min(vertex_total + source.get_path_count(), 2 * hits);
    const auto segments = source.query_limited_segment_iterator(region);
    while (segments->next_segment()) {
        const int p = segments->get_path_index();
        const int k = segments->get_segment_index();
        if (!runs.empty() && runs.back().path == p && runs.back().last + 1 == k)
            runs.back().last = k;
        else
            runs.push_back({ p, k, k });
    }
    return true;
}

} // namespace Vexa_runtimecore::Geometry
