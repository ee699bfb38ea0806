#include "cim_rasterizer/operators/Operator_at_extremities_cursor.h"

#include "cim_rasterizer/model/Marker_placement.h"
#include "cim_rasterizer/operators/distance_placement.h"

#include "geometry/math/math_constants.h"
#include "geometry/multi_vertex/Multi_path.h"

#include <utility>

namespace Vexa_runtimecore::Cim_rasterizer {

Operator_at_extremities_cursor::Operator_at_extremities_cursor(
    std::shared_ptr<Geometry::Geometry_cursor> input, const Marker_placement& placement, double scale)
    : Path_transformation_cursor(std::move(input), false, true)
    , extremity_placement_(placement.get_int(extremity_placement_property))
    , offset_along_line_(placement.get_double(offset_along_line_property) * scale)
    , angle_to_line_(placement.get_bool(angle_to_line_property))
{ }

std::shared_ptr<Geometry::Transformation_2D> Operator_at_extremities_cursor::place(
    const Geometry::Multi_path& geometry, int path_index, bool at_end)
{
    const double k = marker_length_factor(geometry);
    // The marker turned half round: against the path at its beginning,
    // along it at its end.
    if (!place_at_distance(
            geometry, path_index, offset_along_line_ * k, at_end, angle_to_line_, Geometry::pi, k, *transformation))
        return nullptr;
    return transformation;
}

std::shared_ptr<Geometry::Transformation_2D> Operator_at_extremities_cursor::transformation_for_path(
    const std::shared_ptr<Geometry::Multi_path>& geometry, int path_index)
{
    switch (extremity_placement_) {
    case both:
        // The beginning, then the same path again for its end; a beginning
        // without room leaves the end to be asked all the same.
        begin_done_ = !begin_done_;
        repeat_path = begin_done_;
        return place(*geometry, path_index, !begin_done_);
    case just_begin:
        return place(*geometry, path_index, false);
    case just_end:
        return place(*geometry, path_index, true);
    default:
        return nullptr;
    }
}

} // namespace Vexa_runtimecore::Cim_rasterizer
