#include "geometry/topology/Edit_shape.h"

#include "geometry/base/Geometry_type.h"
#include "geometry/errors/geometry_errors.h"
#include "geometry/index/Quad_tree_impl.h"
#include "geometry/multi_vertex/Geometry_accelerators.h"
#include "geometry/multi_vertex/Multi_path_impl.h"
#include "geometry/multi_vertex/Multi_path_impl_Segment_iterator_impl.h"
#include "geometry/multi_vertex/Multi_point.h"
#include "geometry/segments/Segment_buffer.h"

#include <algorithm>

namespace Vexa_runtimecore::Geometry {

namespace {

// Up to this many vertices a search costs more than copying everything.
constexpr int whole_copy_vertex_limit = 10;

} // namespace

int Edit_shape::add_geometry_clipped(const Geometry& geometry, const Envelope_2D& envelope)
{
    check_addable(geometry);
    const int type = geometry.get_type();
    if (type == Geometry_type::Multi_point)
        return add_clipped_multi_point(static_cast<const Multi_point&>(geometry), envelope);
    if (type != Geometry_type::Envelope) {
        const int g = add_clipped_multi_path(geometry, envelope);
        if (g != -1)
            return g;
    }
    // An envelope is a polygon of 4 vertices: always copied whole.
    return add_geometry(geometry);
}

int Edit_shape::add_clipped_multi_point(const Multi_point& multipoint, const Envelope_2D& envelope)
{
    const Multi_vertex_geometry_impl& source = *multipoint.get_impl();
    const int g = create_geometry(Geometry_type::Multi_point, source.get_description());
    store_impl_->merge_vertex_description(source.get_description());
    refresh_store();
    int path = -1;
    for (int i = 0, n = source.get_point_count(); i < n; ++i) {
        const Point_2D& xy = source.get_xy_unchecked(i);
        if (!(envelope.xmin <= xy.x && xy.x <= envelope.xmax && envelope.ymin <= xy.y && xy.y <= envelope.ymax))
            continue;
        if (path == -1)
            path = add_path(g);
        const int vertex = new_vertex(nullptr);
        copy_vertex_data(vertex, source, i);
        link_vertex(path, vertex, -1);
    }
    return g;
}

int Edit_shape::add_clipped_multi_path(const Geometry& multipath, const Envelope_2D& envelope)
{
    const auto& source = static_cast<const Multi_path_impl&>(*multipath.get_impl());
    const int vertex_total = source.get_point_count();
    if (vertex_total <= whole_copy_vertex_limit)
        return -1;
    const std::shared_ptr<Geometry_accelerators> accelerators = source.get_accelerators();
    const std::shared_ptr<Quad_tree_impl> tree = accelerators ? accelerators->get_quad_tree() : nullptr;
    if (!tree)
        return -1;

    // A polygon keeps every segment of a strip through the envelope, so that
    // each of its rings still crosses the strip as often as before and no
    // point of the envelope changes sides. The tree's extent holds every
    // segment, so it stands in for the strip's infinite length.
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
        return -1;

    const int g = create_geometry(multipath.get_type(), source.get_description());
    store_impl_->merge_vertex_description(source.get_description());
    refresh_store();
    // A run of k segments copies at most k + 1 vertices, and the runs of one
    // path at most its vertices plus the first one again when the last run
    // wraps around to close the path: hence the path count beside the
    // vertex count.
    const int capacity = vertex_count_ + std::min(vertex_total + source.get_path_count(), 2 * hits);
    vertices_.reserve(capacity);
    const bool copy_curves = !segments_.empty() && source.get_curve_count() > 0;
    Segment_buffer buffer;
    int ring = -1;
    int ring_source = -1;
    int run_path = -1;
    int run_first = -1;
    int run_last = -1;
    const auto segments = source.query_limited_segment_iterator(region);
    while (segments->next_segment()) {
        const int p = segments->get_path_index();
        const int k = segments->get_segment_index();
        if (p == run_path && k == run_last + 1) {
            run_last = k;
            continue;
        }
        if (run_path != -1)
            copy_run(g, source, run_path, run_first, run_last, ring, ring_source, copy_curves, buffer);
        run_path = p;
        run_first = run_last = k;
    }
    if (run_path != -1)
        copy_run(g, source, run_path, run_first, run_last, ring, ring_source, copy_curves, buffer);
    if (vertex_count_ > capacity)
        throw_internal_error("release assert");
    return g;
}

void Edit_shape::copy_run(int geometry, const Multi_path_impl& source, int p, int first, int last, int& ring,
    int& ring_source, bool copy_curves, Segment_buffer& buffer)
{
    const bool polygon = get_geometry_type(geometry) == Geometry_type::Polygon;
    const int start = source.get_path_start(p);
    const int size = source.get_path_size(p);
    const bool closed = source.is_closed_path(p);
    const int segment_count = closed ? size : size - 1;
    int path = ring;
    if (!polygon) {
        path = add_path(geometry);
    } else if (ring_source != p) {
        ring = path = add_path(geometry);
        ring_source = p;
        set_closed_path(path, true);
    }
    if (first == 0 && last == segment_count - 1) {
        if (closed)
            set_closed_path(path, true);
        for (int i = start; i < start + size; ++i)
            append_source_vertex(path, source, i, copy_curves, buffer);
        return;
    }
    for (int k = first; k <= last; ++k)
        append_source_vertex(path, source, start + k, copy_curves, buffer);
    // The run's end vertex; its segment, if any, is not part of the run.
    const int end = closed && last == segment_count - 1 ? start : start + last + 1;
    append_source_vertex(path, source, end, false, buffer);
}

} // namespace Vexa_runtimecore::Geometry
