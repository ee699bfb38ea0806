/*
 * Yields marker transformations one call at a time while walking along a path. The first call on a
 * path goes through start_path, which turns the endings rule into a start offset and an end gap,
 * resets the walker and gets the first distance from enter_template. Later calls take the next
 * template step. The inherited repeat_path flag tells the two cases apart, and the template's
 * index and the walker's position carry over between calls.
 */
#include "cim_rasterizer/operators/Operator_along_line_cursor.h"

#include "cim_rasterizer/model/Marker_placement.h"
#include "cim_rasterizer/operators/marker_frame.h"

#include "geometry/base/Geometry_type.h"

#include <cmath>
#include <utility>

namespace Vexa_runtimecore::Cim_rasterizer {

namespace {

// v - floor(v / total) * total, in [0, total); 0 where an offset is beyond
// what the template's precision can place.
double wrap_into(double v, double total)
{
    // With a total of 10, -3 wraps to 7. An infinite v gives NaN, which fails both comparisons
    // below and ends as 0.
    const double wrapped = v - std::floor(v / total) * total;
    return wrapped >= 0 && wrapped < total ? wrapped : 0;
}

} // namespace

// The endings setting is stored as given because its effect depends on the path's geometry. The
// lengths are scaled here once, and the template is scaled only if it loaded.
Operator_along_line_cursor::Operator_along_line_cursor(
    std::shared_ptr<Geometry::Geometry_cursor> input, const Marker_placement& placement, double scale)
    : Path_transformation_cursor(std::move(input), true, true)
    , endings_(placement.get_int(endings_property))
    , angle_to_line_(placement.get_bool(angle_to_line_property))
    , offset_along_line_(placement.get_double(offset_along_line_property) * scale)
    , custom_ending_offset_(placement.get_double(custom_ending_offset_property) * scale)
    , offset_(placement.get_double(offset_property) * scale)
{
    // A marker at an infinite offset cannot be drawn.
    has_template_ = template_.load(placement.get_vector(template_property), false, true) && template_.scale(scale)
        && std::isfinite(offset_);
}

double Operator_along_line_cursor::enter_template(double start)
{
    // Back before the first step, so the cycle begins afresh on this path. With steps 5 and 5, a
    // start of 7 uses up the first step and returns 3. A start of 0 or less skips the loop: -5
    // returns 5 and 0 puts a marker on the first vertex.
    template_.index = -1;
    double step = 0;
    // start lies in [0, total): the template is passed at most once, the
    // bound only guards against rounding.
    for (std::size_t taken = 0; start > step && taken <= template_.steps.size(); ++taken) {
        start -= step;
        step = template_.next_step();
    }
    return step - start;
}

double Operator_along_line_cursor::start_path(const std::shared_ptr<Geometry::Multi_path>& geometry, int path_index)
{
    on_polygon_ = geometry->get_type() == Geometry::Geometry_type::Polygon;
    path_endings_ = endings_ == with_full_gap && on_polygon_ ? with_markers : endings_;
    // Needs a loaded template; the caller checks has_template_ first.
    const double last = template_.steps.back();
    const double total = template_.total_length;
    // Clears the gap left by the previous path. The cases below set it again where needed, before
    // the walker is reset with the template.
    template_.end_gap = 0;
    double start = 0;
    switch (path_endings_) {
    case with_markers:
        break;
    case with_full_gap:
        // A negative start becomes the first distance: with a last step of 10 the first marker
        // lies 10 along the path, or 5 with the half gap.
        start = -last;
        template_.end_gap = last;
        break;
    case no_constraint:
        start = wrap_into(-offset_along_line_, total);
        break;
    case custom:
        start = wrap_into(-offset_along_line_, total);
        template_.end_gap = custom_ending_offset_ / 2;
        break;
    // Unknown values are treated as the half gap too.
    default:
        path_endings_ = with_half_gap;
        start = -last / 2;
        break;
    }
    if (!walker_.reset(path_index, template_, true, geometry))
        return -1;
    return enter_template(start);
}

std::shared_ptr<Geometry::Transformation_2D> Operator_along_line_cursor::transformation_for_path(
    const std::shared_ptr<Geometry::Multi_path>& geometry, int path_index)
{
    if (!has_template_)
        return nullptr;
    double distance = 0;
    if (repeat_path) {
        distance = template_.next_step();
    } else {
        distance = start_path(geometry, path_index);
        if (distance < 0)
            return nullptr;
        // Set only once the path has a first distance, so a path without one is not asked for
        // again.
        repeat_path = true;
    }
    Geometry::Point_2D point;
    double dx = 1;
    double dy = 0;
    if (!walk_to_marker(walker_, distance, angle_to_line_, Path_walker::fail_past_end, point, dx, dy)) {
        repeat_path = false;
        return nullptr;
    }
    // A marker that lands on the path's end is the last one, and the flag is cleared even when
    // that marker is returned.
    if (walker_.position().at_path_end) {
        repeat_path = false;
        // The last vertex has no marker after a full gap, nor on a ring,
        // whose start already has one.
        if (path_endings_ == with_full_gap || (path_endings_ == with_markers && on_polygon_))
            return nullptr;
    }
    // The result is written into the inherited transformation object, so a caller should use it
    // before asking for the next.
    set_marker_frame(*transformation, point, dx, dy, offset_);
    return transformation;
}

} // namespace Vexa_runtimecore::Cim_rasterizer
