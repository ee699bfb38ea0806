/*
 * Turns a path into the outline of an arrow whose tip is the path's last vertex. process_path
 * settles the width and picks the shape: side_by_side for the plain and block arrows, crossed_head
 * for the one whose sides cross behind the head. Both cut the path short of the tip, offset that
 * shaft to both sides, and join the sides through the head's corners in one continuous line.
 * Vertices at the head are marked as control points, and if a needed piece cannot be built the
 * path gives nothing.
 */
#include "cim_rasterizer/operators/Operator_arrow_cursor.h"

#include "cim_rasterizer/model/Geometric_effect.h"
#include "cim_rasterizer/operators/distance_placement.h"
#include "cim_rasterizer/operators/path_helpers.h"
#include "cim_rasterizer/operators/path_offset.h"

#include "geometry/base/vertex_semantics.h"
#include "geometry/multi_vertex/Multi_path_impl.h"
#include "geometry/multi_vertex/Polyline.h"

#include <cmath>
#include <utility>

namespace Vexa_runtimecore::Cim_rasterizer {

namespace {

// For a width of 10 the short shaft ends 27.32 back from the tip, the crossing lies 18.66 back and
// the long shaft ends 10 back, so the crossing is halfway between the two shaft ends.
constexpr double sqrt3 = 1.7320508075688772;
// Shaft width to head length of the crossed shape, and where its short shaft
// and its crossing point lie back from the tip, in shaft widths.
constexpr double crossed_length = 2 + sqrt3;
constexpr double crossed_short_shaft = 1 + sqrt3;
constexpr double crossed_crossing = 1 + sqrt3 / 2;

// The mark goes on the vertex just added, so the append has to come first.
void append_marked(Geometry::Multi_path& outline, const Geometry::Point_2D& point)
{
    outline.line_to(point.x, point.y);
    mark_control_point(outline, outline.get_point_count() - 1);
}

// Appends the vertices of the first path of `side` from its last to its
// first, with their control point marks; the offsets are flattened, so no
// curve is lost.
void append_reversed(Geometry::Multi_path& outline, const Geometry::Multi_path& side)
{
    // The vertices are added anew by line_to, so their marks have to be read from the side and set
    // again.
    const bool has_ids = side.has_attribute(Geometry::Semantics::id);
    for (int v = side.get_path_end(0) - 1; v >= side.get_path_start(0); --v) {
        const Geometry::Point_2D point = side.get_xy(v);
        if (has_ids && side.get_attribute_as_int(Geometry::Semantics::id, v, 0) == 1)
            append_marked(outline, point);
        else
            outline.line_to(point.x, point.y);
    }
}

// The two sides of the shaft from the path's start to `shaft_length`,
// `half_width` to the right (first) and to the left (second).
bool shaft_sides(const std::shared_ptr<Geometry::Multi_path>& geometry, int path_index, double shaft_length,
    double half_width, std::shared_ptr<Geometry::Multi_path>& right, std::shared_ptr<Geometry::Multi_path>& left)
{
    // Both sides come from the same cut piece, so they end level with each other. The sign of the
    // distance picks the side, and callers pass the same signs on to outer_corner.
    const std::shared_ptr<Geometry::Multi_path> shaft = extract_subcurve(*geometry, path_index, 0, shaft_length);
    if (!shaft || shaft->is_empty())
        return false;
    right = offset_path(shaft, half_width, round_join);
    left = offset_path(shaft, -half_width, round_join);
    return right && left;
}

} // namespace

Operator_arrow_cursor::Operator_arrow_cursor(
    std::shared_ptr<Geometry::Geometry_cursor> input, const Geometric_effect& effect, double scale)
    : Path_geometry_cursor(std::move(input), false, true)
    , width_(effect.get_double(width_property) * scale)
    , arrow_type_(effect.get_int(arrow_type_property))
{ }

std::shared_ptr<Geometry::Geometry> Operator_arrow_cursor::process_path(
    const std::shared_ptr<Geometry::Multi_path>& geometry, int path_index)
{
    // The width is worked out per path because the factor depends on the geometry; width_ itself
    // stays unchanged.
    const double width = width_ * marker_length_factor(*geometry);
    // Rejects zero, negative, infinite and NaN widths.
    if (!(std::isfinite(width) && width > 0))
        return nullptr;
    if (arrow_type_ == crossed)
        return crossed_head(geometry, path_index, width);
    // Type values other than crossed and block draw the open shape.
    return side_by_side(geometry, path_index, width, arrow_type_ == block);
}

std::shared_ptr<Geometry::Polyline> Operator_arrow_cursor::side_by_side(
    const std::shared_ptr<Geometry::Multi_path>& geometry, int path_index, double width, bool closed) const
{
    const auto& impl = static_cast<const Geometry::Multi_path_impl&>(*geometry->get_impl());
    const double length = impl.calculate_path_length_2D(path_index);
    const Geometry::Point_2D tip = geometry->get_xy(geometry->get_path_end(path_index) - 1);
    // Limits the head to half the path. A width of 20 on a length of 30 becomes 15, so the shaft
    // ends at 15; on a length of 100 it stays 20 and the shaft ends at 80.
    if (length < 2 * width)
        width = length / 2;
    const double h = width / 2;
    std::shared_ptr<Geometry::Multi_path> right;
    std::shared_ptr<Geometry::Multi_path> left;
    if (!shaft_sides(geometry, path_index, length - width, h, right, left))
        return nullptr;
    Geometry::Point_2D right_corner;
    Geometry::Point_2D left_corner;
    if (!outer_corner(*right, h, right_corner) || !outer_corner(*left, -h, left_corner))
        return nullptr;
    // The closed shape also has corners at its tail. They are marked here, before the sides are
    // copied, because the outline takes its marks from them.
    if (closed) {
        mark_control_point(*right, right->get_path_start(0));
        mark_control_point(*left, left->get_path_start(0));
    }
    auto outline = std::make_shared<Geometry::Polyline>();
    // The left side runs forward to the head and the right side runs back, so the line goes round
    // the arrow without a jump.
    outline->add_path(*left, 0, true);
    append_marked(*outline, left_corner);
    append_marked(*outline, tip);
    append_marked(*outline, right_corner);
    append_reversed(*outline, *right);
    // A polyline has no implied closing segment, so the first point is repeated to draw the tail
    // edge.
    if (closed) {
        const Geometry::Point_2D first = outline->get_xy(0);
        outline->line_to(first.x, first.y);
    }
    return outline;
}

std::shared_ptr<Geometry::Polyline> Operator_arrow_cursor::crossed_head(
    const std::shared_ptr<Geometry::Multi_path>& geometry, int path_index, double width) const
{
    const auto& impl = static_cast<const Geometry::Multi_path_impl&>(*geometry->get_impl());
    const double length = impl.calculate_path_length_2D(path_index);
    const Geometry::Point_2D tip = geometry->get_xy(geometry->get_path_end(path_index) - 1);
    // Shrinks the head to fit a short path. The short shaft then keeps a length of one width: a
    // length of 20 gives a width of about 5.36 and a short shaft of the same length.
    if (width * crossed_length > length)
        width = length / crossed_length;
    const double h = width / 2;
    std::shared_ptr<Geometry::Multi_path> short_right;
    std::shared_ptr<Geometry::Multi_path> short_left;
    if (!shaft_sides(geometry, path_index, length - width * crossed_short_shaft, h, short_right, short_left))
        return nullptr;
    // Of the long sides only the ends and the corners found from them enter the outline; the short
    // sides supply the drawn shaft.
    std::shared_ptr<Geometry::Multi_path> long_right;
    std::shared_ptr<Geometry::Multi_path> long_left;
    if (!shaft_sides(geometry, path_index, length - width, h, long_right, long_left))
        return nullptr;
    Geometry::Point_2D right_corner;
    Geometry::Point_2D left_corner;
    if (!outer_corner(*long_right, h, right_corner) || !outer_corner(*long_left, -h, left_corner))
        return nullptr;
    Geometry::Point_2D crossing;
    // The crossing is taken on the path itself, between the two sides, so both crossing lines can
    // pass through it.
    if (!point_at_distance(*geometry, path_index, length - width * crossed_crossing, crossing))
        return nullptr;
    // Marked before the sides are copied below, so that the points where the shaft turns towards
    // the crossing keep their marks.
    mark_control_point(*short_right, short_right->get_path_end(0) - 1);
    mark_control_point(*short_left, short_left->get_path_end(0) - 1);
    auto outline = std::make_shared<Geometry::Polyline>();
    // Runs forward along the right side, over the crossing to the left end of the head, round the
    // tip, and over the crossing again to return along the left side. Swapping the two short sides
    // would undo the cross.
    outline->add_path(*short_right, 0, true);
    append_marked(*outline, crossing);
    const Geometry::Point_2D left_end = first_path_end(*long_left);
    outline->line_to(left_end.x, left_end.y);
    append_marked(*outline, left_corner);
    append_marked(*outline, tip);
    append_marked(*outline, right_corner);
    const Geometry::Point_2D right_end = first_path_end(*long_right);
    outline->line_to(right_end.x, right_end.y);
    append_marked(*outline, crossing);
    append_reversed(*outline, *short_left);
    return outline;
}

} // namespace Vexa_runtimecore::Cim_rasterizer
