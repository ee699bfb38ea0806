#include "geometry/topology/Edit_shape.h"

#include "geometry/base/Geometry_type.h"
#include "geometry/segments/Segment.h"

#include <type_traits>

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

// Whether the squared span d2 of a pair is within the tolerance; moved is
// set when the pair's ends differ at all.
inline bool within(double d2, double tolerance_sq, bool& moved)
{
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
    // Filtering removes vertices and moves none, so the store's blocks stay
    // where they are: the loops read positions through these locals, not
    // through the members every record store makes the compiler read again.
    double* const* const blocks = position_blocks_.data();
    const int shift = position_shift_;
    const int mask = position_mask_;
    const auto xy_of = [&](int vertex) {
        const int i = 2 * vertices_.get_field(vertex, vertex_slot);
        const double* xy = blocks[i >> shift] + (i & mask);
        return Point_2D { xy[0], xy[1] };
    };
    // Every pass of the crack and cluster loop measures each pair once or
    // twice. Without a segment store every segment is straight and the
    // curve's look-up (a shared pointer copied and dropped) stays out of the
    // loops, chosen once for the shape instead of at each pair.
    const auto filter_path = [&](int path, auto with_curves) {
        const auto close = [&](int a, int b, const Point_2D& xy_a, const Point_2D& xy_b, bool& pair_moved) {
            if constexpr (decltype(with_curves)::value) {
                return within(squared_span_with_curves(*this, a, b), tolerance_sq, pair_moved);
            } else {
                const Point_2D d = xy_b - xy_a;
                return within(d.x * d.x + d.y * d.y, tolerance_sq, pair_moved);
            }
        };
        // Forward: each vertex absorbs the close ones after it, up to the
        // last vertex, which the backward pass handles. A vertex that
        // absorbs another keeps its position, so the position of the pair's
        // kept end carries to the next pair. apart_to is the farthest vertex
        // up to which every pair from the first vertex on was found apart.
        int v = get_first_vertex(path);
        int apart_to = v;
        Point_2D xy_v = v == -1 ? Point_2D {} : xy_of(v);
        for (int step = 0, steps = get_path_size(path) / 2; step < steps; ++step) {
            const int next = get_next_vertex(v);
            if (next == -1 || next == v)
                break;
            const Point_2D xy_next = xy_of(next);
            bool pair_moved = false;
            if (!close(v, next, xy_v, xy_next, pair_moved)) {
                if (apart_to == v)
                    apart_to = next;
            } else if (next != get_last_vertex(path)) {
                transfer_vertex_data(next, v);
                remove_vertex(next, true);
                removed = true;
                moved = moved || pair_moved;
                continue;
            }
            v = next;
            xy_v = xy_next;
        }
        // Backward: each vertex absorbs the close ones before it. On
        // reaching apart_to it stops: the pairs from there back to the first
        // vertex are the ones the forward pass found apart, untouched since,
        // and the walk over them would only confirm it. Removing the
        // vertex before v may make v the path's first.
        v = is_closed_path(path) ? get_first_vertex(path) : get_last_vertex(path);
        int first = get_first_vertex(path);
        xy_v = v == -1 ? Point_2D {} : xy_of(v);
        while (v != -1) {
            const int prev = get_prev_vertex(v);
            if (prev == -1) {
                remove_vertex(v, false);
                removed = true;
                break;
            }
            if (prev == v)
                break;
            const Point_2D xy_prev = xy_of(prev);
            bool pair_moved = false;
            if (close(prev, v, xy_prev, xy_v, pair_moved)) {
                transfer_vertex_data(prev, v);
                remove_vertex(prev, false);
                first = get_first_vertex(path);
                removed = true;
                moved = moved || pair_moved;
                continue;
            }
            v = prev;
            xy_v = xy_prev;
            if (v == first || v == apart_to)
                break;
        }
    };
    // Whether any pair of neighbours along the straight path, a ring's
    // closing pair included, lies within the tolerance (or is NaN apart):
    // only then do the passes above change the path. Most paths a
    // dissolve loads have none, and one plain walk over the chain proves it
    // at a fraction of the passes' cost, which look after the path as it
    // changes at every pair. A path of one vertex is left to them.
    const auto has_close_pair = [&](int path) {
        const int size = get_path_size(path);
        if (size < 2)
            return true;
        int v = get_first_vertex(path);
        const Point_2D xy_first = xy_of(v);
        Point_2D xy_v = xy_first;
        const auto close = [&](const Point_2D& a, const Point_2D& b) {
            const Point_2D d = b - a;
            return !(d.x * d.x + d.y * d.y > tolerance_sq);
        };
        for (int k = 1; k < size; ++k) {
            v = get_next_vertex(v);
            const Point_2D xy_next = xy_of(v);
            if (close(xy_v, xy_next))
                return true;
            xy_v = xy_next;
        }
        return is_closed_path(path) && close(xy_v, xy_first);
    };
    const bool with_curves = has_segment_store();
    for (int g = first_geometry_; g != -1; g = get_next_geometry(g)) {
        const int type = get_geometry_type(g);
        if ((type & Geometry_kind::multi_path) == 0)
            continue;
        for (int path = get_first_path(g); path != -1;) {
            if (with_curves)
                filter_path(path, std::true_type {});
            else if (has_close_pair(path))
                filter_path(path, std::false_type {});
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
