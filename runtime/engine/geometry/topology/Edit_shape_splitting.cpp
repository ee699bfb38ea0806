#include "geometry/topology/Edit_shape.h"

#include "geometry/base/Geometry_type.h"
#include "geometry/errors/geometry_errors.h"
#include "geometry/model/Point.h"
#include "geometry/multi_vertex/Multi_vertex_geometry_impl.h"
#include "geometry/segments/Segment.h"
#include "geometry/topology/Segment_intersector.h"

#include <cmath>
#include <vector>

namespace Vexa_runtimecore::Geometry {

namespace {

std::shared_ptr<Segment> clone_segment(const Segment& segment)
{
    return std::shared_ptr<Segment>(static_cast<Segment*>(segment.clone().release()));
}

// Where the vertices splitting the segment that ends at `end` go: before its
// end, except on a closed path's closing segment, where inserting before the
// first vertex would make the new vertex the path's start.
int insertion_point(const Edit_shape& shape, int path, int end)
{
    return shape.is_closed_path(path) && end == shape.get_first_vertex(path) ? -1 : end;
}

// Pieces the shape takes as positions alone: a store of x and y, pieces of x
// and y.
bool positions_only(const Edit_shape& shape, const std::vector<Segment_intersector::Intersection_part>& pieces)
{
    if (shape.has_attributes())
        return false;
    // A point of x and y alone is refused when empty: such pieces take the
    // road through points, which says so.
    for (const auto& piece : pieces) {
        const Segment& part = *piece.segment;
        if (part.get_description()->get_attribute_count() != 1 || part.get_start_xy().is_NaN()
            || part.get_end_xy().is_NaN())
            return false;
    }
    return true;
}

} // namespace

int Edit_shape::split_segment_at_parameters(int vertex, const double* parameters, int count)
{
    const int end = get_next_vertex(vertex);
    if (end == -1)
        throw_invalid_argument();
    const int path = get_path_from_vertex(vertex);
    // The curve as it was before the call: its pieces are cut from it.
    const std::shared_ptr<Segment> stored = get_segment(vertex);
    const std::shared_ptr<Segment> curve = stored ? clone_segment(*stored) : nullptr;
    double length;
    if (curve) {
        length = curve->calculate_length_2D();
    } else {
        const Point_2D d = get_xy(end) - get_xy(vertex);
        length = std::sqrt(d.x * d.x + d.y * d.y);
    }
    const int start_slot = get_vertex_index(vertex);
    const int end_slot = get_vertex_index(end);
    const int before = insertion_point(*this, path, end);
    int inserted = 0;
    int current = vertex;
    double previous_t = 0.0;
    for (int i = 0; i < count; ++i) {
        const double t = parameters[i];
        if (!(t > 0.0 && t < 1.0))
            continue;
        double fraction = t;
        if (curve)
            fraction = length > 0.0 ? curve->t_to_length(t) / length : 0.0;
        Point& point = scratch_point();
        store_impl_->interpolate_point(start_slot, end_slot, point, fraction);
        const Point copy(point);
        const int added = insert_vertex(path, before, &copy);
        if (curve) {
            std::shared_ptr<Segment> part = curve->cut(previous_t, t);
            const Point_2D part_end = part->get_end_xy();
            set_segment(get_vertex_index(current), std::move(part));
            set_xy(added, part_end);
            if (i + 1 == count || parameters[i + 1] == 1.0)
                set_segment(get_vertex_index(added), curve->cut(t, 1.0));
        }
        previous_t = t;
        current = added;
        ++inserted;
    }
    return inserted;
}

// Pieces and store of x and y alone: the positions go straight into the
// store, as a point of x and y would have put them. Decided here, so that
// the sweeps' splits go there without entering the segments' road.
void Edit_shape::split_segment(int vertex, const Segment_intersector& intersector, int input)
{
    if (positions_only(*this, intersector.get_result(input)))
        split_at_piece_ends(vertex, intersector, input, false);
    else
        split_by_pieces(vertex, intersector, input, false);
}

void Edit_shape::split_segment_reversed(int vertex, const Segment_intersector& intersector, int input)
{
    if (positions_only(*this, intersector.get_result(input)))
        split_at_piece_ends(vertex, intersector, input, true);
    else
        split_by_pieces(vertex, intersector, input, true);
}

void Edit_shape::split_at_piece_ends(int vertex, const Segment_intersector& intersector, int input, bool reversed)
{
    const int end = get_next_vertex(vertex);
    if (end == -1)
        throw_invalid_argument();
    const int n = intersector.get_piece_count(input);
    if (n == 0)
        return;
    const int path = get_path_from_vertex(vertex);
    const int before = insertion_point(*this, path, end);
    // Walking the pieces in the shape's direction: the near end of a piece
    // is its start, or its end when reversed.
    const auto piece = [&](int i) -> const Segment_intersector::Piece_ends& {
        return intersector.get_piece_ends(input, reversed ? n - 1 - i : i);
    };
    set_xy(vertex, reversed ? piece(0).end : piece(0).start);
    int current = vertex;
    for (int i = 0; i < n; ++i) {
        // The pieces are straight: a curve the segment was goes.
        if (has_segment_store())
            set_segment(get_vertex_index(current), nullptr);
        const Point_2D xy = reversed ? piece(i).start : piece(i).end;
        if (i + 1 < n)
            current = insert_vertex(path, before, xy);
        else
            set_xy(end, xy);
    }
}

void Edit_shape::split_by_pieces(int vertex, const Segment_intersector& intersector, int input, bool reversed)
{
    const std::vector<Segment_intersector::Intersection_part>& pieces = intersector.get_result(input);
    const int end = get_next_vertex(vertex);
    if (end == -1)
        throw_invalid_argument();
    if (pieces.empty()) {
        // Pieces kept as positions alone are for a shape of x and y alone.
        if (intersector.get_piece_count(input) != 0)
            throw_internal_error();
        return;
    }
    const int path = get_path_from_vertex(vertex);
    const int before = insertion_point(*this, path, end);
    const int n = int(pieces.size());
    // Walking the pieces in the shape's direction: the near end of a piece
    // is its start, or its end when reversed.
    const auto piece = [&](int i) -> const Segment& { return *pieces[std::size_t(reversed ? n - 1 - i : i)].segment; };
    const int near_end = reversed ? 1 : 0;
    const auto straight
        = [&](const Segment& part) { return part.get_type() == Geometry_type::Line ? nullptr : clone_segment(part); };
    Point point;
    piece(0).query_endpoint(near_end, point);
    set_point(vertex, point);
    int current = vertex;
    for (int i = 0; i < n; ++i) {
        const Segment& part = piece(i);
        set_segment(get_vertex_index(current), straight(part));
        part.query_endpoint(1 - near_end, point);
        if (i + 1 < n)
            current = insert_vertex(path, before, &point);
        else
            set_point(end, point);
    }
}

} // namespace Vexa_runtimecore::Geometry
