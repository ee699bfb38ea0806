/*
 * Walks along each path from one listed position to the next and returns a marker frame at each
 * stop. The first call for a path goes through start_path, which checks the room and resets the
 * walker; later calls, marked by repeat_path, step on from the last marker. markers_left_ counts
 * the list down and ends the path, since the template itself would go round again.
 */
#include "cim_rasterizer/operators/Operator_decorations_cursor.h"

#include "cim_rasterizer/model/Marker_placement.h"
#include "cim_rasterizer/operators/marker_frame.h"

#include "geometry/multi_vertex/Multi_path_impl.h"

#include <cmath>
#include <utility>

namespace Vexa_runtimecore::Cim_rasterizer {

Operator_decorations_cursor::Operator_decorations_cursor(
    std::shared_ptr<Geometry::Geometry_cursor> input, const Marker_placement& placement, double scale)
    : Path_transformation_cursor(std::move(input), true, true)
    , begin_position_(placement.get_double(begin_position_property) * scale)
    , end_position_(placement.get_double(end_position_property) * scale)
    , angle_to_line_(placement.get_bool(angle_to_line_property))
    , flip_first_(placement.get_bool(flip_first_property))
    , flip_all_(placement.get_bool(flip_all_property))
    , position_as_ratio_(placement.get_bool(position_as_ratio_property))
    , offset_(placement.get_double(offset_property) * scale)
{
    // Zero positions are markers too: the template is kept whatever its
    // total.
    template_.load(placement.get_vector(position_array_property), false, false);
    // A marker at an infinite offset cannot be drawn.
    if ((!position_as_ratio_ && !template_.scale(scale)) || !std::isfinite(offset_))
        template_.steps.clear();
}

bool Operator_decorations_cursor::start_path(const std::shared_ptr<Geometry::Multi_path>& geometry, int path_index)
{
    const double length
        = static_cast<const Geometry::Multi_path_impl&>(*geometry->get_impl()).calculate_path_length_2D(path_index);
    // With length 100, begin 10 and end 20 the base is 70, so ratios 0.5 and 0.25 put markers at
    // 45 and 62.5. The negated test below also turns away a base that is not a number.
    ratio_base_ = length - begin_position_ - end_position_;
    if (template_.steps.empty() || !(ratio_base_ >= 0))
        return false;
    if (!walker_.reset(path_index, template_, false, geometry))
        return false;
    markers_left_ = template_.steps.size();
    return true;
}

std::shared_ptr<Geometry::Transformation_2D> Operator_decorations_cursor::transformation_for_path(
    const std::shared_ptr<Geometry::Multi_path>& geometry, int path_index)
{
    double distance = 0;
    if (repeat_path) {
        distance = position_step(template_.next_step());
    } else {
        if (!start_path(geometry, path_index))
            return nullptr;
        // The index still stands where the path before left it; from 0, next_step goes on with the
        // second entry.
        template_.index = 0;
        distance = begin_position_ + position_step(template_.steps.front());
        repeat_path = true;
    }
    // With the angle a position rounded past the end stands on the last
    // vertex; upright, it is dropped.
    Geometry::Point_2D point;
    double dx = 1;
    double dy = 0;
    if (!walk_to_marker(walker_, distance, angle_to_line_, Path_walker::stop_at_end, point, dx, dy)) {
        // Without this the next path would be taken for a continuation and would skip start_path.
        repeat_path = false;
        return nullptr;
    }
    set_marker_frame(*transformation, point, dx, dy, offset_);
    const bool first = markers_left_ == template_.steps.size();
    // The first marker is flipped when exactly one of the flags is set: with both, it stays
    // unflipped while the others are flipped.
    if (first ? flip_all_ != flip_first_ : flip_all_)
        flip_marker_frame(*transformation);
    if (--markers_left_ == 0)
        repeat_path = false;
    return transformation;
}

} // namespace Vexa_runtimecore::Cim_rasterizer
