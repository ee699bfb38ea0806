#include "geometry/topology/Edit_shape.h"

#include "geometry/base/Geometry_type.h"
#include "geometry/segments/Segment.h"

namespace Vexa_runtimecore::Geometry {

namespace {

// The squared distance from a to its next vertex b, a stored curve between
// them counting by its length.
double squared_span_with_curves(const Edit_shape& shape, int a, int b)
{
    const std::shared_ptr<Segment> curve = shape.get_next_vertex(a) == b ? shape.get_segment(a) : shape.get_segment(b);
    if (curve) {
        const double length = curve->calculate_length_2D();
        return length * length;
    }
    const Point_2D d = shape.get_xy(b) - shape.get_xy(a);
    return d.x * d.x + d.y * d.y;
}

// Whether a and its next vertex b, at xy_a and xy_b, are within the
// tolerance; a stored curve between them counts by its length. moved is set
// when they differ at all. Every pass of the crack and cluster loop measures
// each pair: the filter's loops carry each vertex's position from one pair
// to the next, and without a segment store, where every segment is
// straight, the curve's look-up (a shared pointer copied and dropped) stays
// out of the way, and the test is small enough to be inlined.
inline bool close_points(
    const Edit_shape& shape, int a, int b, const Point_2D& xy_a, const Point_2D& xy_b, double tolerance_sq, bool& moved)
{
    double d2;
    if (shape.has_segment_store()) {
        d2 = squared_span_with_curves(shape, a, b);
    } else {
        const Point_2D d = xy_b - xy_a;
        d2 = d.x * d.x + d.y * d.y;
    }
    if (d2 > tolerance_sq)
        return false;
    if (d2 != 0.0)
        moved = true;
    return true;
}

} // namespace

int Edit_shape::filter_close_points(double tolerance, bool remove_degenerate_paths)
{
    const double tolerance_sq = tolerance * tolerance;
    bool removed = false;
    bool moved = false;
    for (int g = first_geometry_; g != -1; g = get_next_geometry(g)) {
        const int type = get_geometry_type(g);
        if ((type & Geometry_kind::multi_path) == 0)
            continue;
        for (int path = get_first_path(g); path != -1;) {
            // Forward: each vertex absorbs the close ones after it, up to
            // the last vertex, which the backward pass handles.
            // A vertex that absorbs another keeps its position, so the
            // position of the pair's kept end carries to the next pair.
            int v = get_first_vertex(path);
            Point_2D xy_v = v == -1 ? Point_2D {} : get_xy(v);
            for (int step = 0, steps = get_path_size(path) / 2; step < steps; ++step) {
                const int next = get_next_vertex(v);
                if (next == -1 || next == v)
                    break;
                const Point_2D xy_next = get_xy(next);
                bool pair_moved = false;
                if (close_points(*this, v, next, xy_v, xy_next, tolerance_sq, pair_moved)
                    && next != get_last_vertex(path)) {
                    transfer_vertex_data(next, v);
                    remove_vertex(next, true);
                    removed = true;
                    moved = moved || pair_moved;
                } else {
                    v = next;
                    xy_v = xy_next;
                }
            }
            // Backward: each vertex absorbs the close ones before it.
            v = is_closed_path(path) ? get_first_vertex(path) : get_last_vertex(path);
            xy_v = v == -1 ? Point_2D {} : get_xy(v);
            while (v != -1) {
                const int prev = get_prev_vertex(v);
                if (prev == -1) {
                    remove_vertex(v, false);
                    removed = true;
                    break;
                }
                if (prev == v)
                    break;
                const Point_2D xy_prev = get_xy(prev);
                bool pair_moved = false;
                if (close_points(*this, prev, v, xy_prev, xy_v, tolerance_sq, pair_moved)) {
                    transfer_vertex_data(prev, v);
                    remove_vertex(prev, false);
                    removed = true;
                    moved = moved || pair_moved;
                    continue;
                }
                v = prev;
                xy_v = xy_prev;
                if (v == get_first_vertex(path))
                    break;
            }
            const int minimum = type == Geometry_type::Polygon ? 3 : 2;
            if (remove_degenerate_paths && get_path_size(path) < minimum) {
                if (get_path_size(path) > 0)
                    moved = true;
                removed = true;
                path = remove_path(path);
            } else {
                path = get_next_path(path);
            }
        }
    }
    return moved ? 1 : (removed ? -1 : 0);
}

} // namespace Vexa_runtimecore::Geometry
