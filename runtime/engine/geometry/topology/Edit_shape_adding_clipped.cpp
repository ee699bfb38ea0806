/*
 * Adds a geometry to the shape while leaving out parts that an envelope excludes. Multi-points are
 * filtered point by point; multi-paths are cut into runs of segments, each appended by copy_run;
 * whatever yields no clipped form is copied whole. Both clipped routes create the geometry record,
 * merge the source's vertex description into the store and refresh the store before making the
 * first vertex, and both return the new geometry's handle.
 */
#include "geometry/topology/Edit_shape.h"

#include "geometry/base/Geometry_type.h"
#include "geometry/errors/geometry_errors.h"
#include "geometry/multi_vertex/Multi_path_impl.h"
#include "geometry/multi_vertex/Multi_point.h"
#include "geometry/segments/Segment_buffer.h"
#include "geometry/topology/clipped_segment_runs.h"

#include <vector>

namespace Vexa_runtimecore::Geometry {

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
    const int n = source.get_point_count();
    if (n == 0)
        return g;
    const Block_array<double>& positions = source_positions(source);
    for (int i = 0; i < n; ++i) {
        const Point_2D& xy = source.get_xy_unchecked(i);
        // The bounds are inclusive, and the negated form also drops a point with a NaN coordinate.
        if (!(envelope.xmin <= xy.x && xy.x <= envelope.xmax && envelope.ymin <= xy.y && xy.y <= envelope.ymax))
            continue;
        // The path waits for the first point kept, so a multi-point wholly outside gives a
        // geometry without paths.
        if (path == -1)
            path = add_path(g);
        const int vertex = new_vertex(nullptr);
        copy_vertex_data(vertex, source, positions, i);
        link_vertex(path, vertex, -1);
    }
    return g;
}

int Edit_shape::add_clipped_multi_path(const Geometry& multipath, const Envelope_2D& envelope)
{
    std::vector<Segment_run> runs;
    int capacity = 0;
    // Asked before any record is created, so returning -1 leaves nothing to undo when the caller
    // copies the geometry whole.
    if (!find_clipped_segment_runs(multipath, envelope, runs, capacity))
        return -1;
    const auto& source = static_cast<const Multi_path_impl&>(*multipath.get_impl());
    const int g = create_geometry(multipath.get_type(), source.get_description());
    store_impl_->merge_vertex_description(source.get_description());
    refresh_store();
    capacity += vertex_count_;
    vertices_.reserve(capacity);
    reserve_store(capacity); // as copy_multi_path
    const bool copy_curves = !segments_.empty() && source.get_curve_count() > 0;
    Segment_buffer buffer;
    int ring = -1;
    int ring_source = -1;
    // ring and ring_source carry over from run to run: polygon runs from source paths 0, 0, 1 give
    // two rings, while 0, 1, 0 would give three.
    for (const Segment_run& run : runs)
        copy_run(g, source, run.path, run.first, run.last, ring, ring_source, copy_curves, buffer);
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
    // The run is the whole path, so each vertex goes in once, with no end vertex repeated. An open
    // path is closed while still empty, when only its flag has to change.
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
