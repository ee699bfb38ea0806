/*
 * Turns a path into one marker transformation by choosing a distance along it and letting
 * place_at_distance find the spot. The offset is scaled twice, by the symbol's scale at
 * construction and by a factor taken from the geometry for each path. The result is written into
 * the inherited transformation object, so one handed out earlier changes with the next placement.
 */
#include "cim_rasterizer/operators/Operator_on_line_cursor.h"

#include "cim_rasterizer/model/Marker_placement.h"
#include "cim_rasterizer/operators/distance_placement.h"

#include "geometry/math/math_constants.h"
#include "geometry/multi_vertex/Multi_path.h"
#include "geometry/multi_vertex/Multi_path_impl.h"

#include <utility>

namespace Vexa_runtimecore::Cim_rasterizer {

Operator_on_line_cursor::Operator_on_line_cursor(
    std::shared_ptr<Geometry::Geometry_cursor> input, const Marker_placement& placement, double scale)
    : Path_transformation_cursor(std::move(input), true, true)
    , start_point_offset_(placement.get_double(start_point_offset_property) * scale)
    , relative_to_(placement.get_int(relative_to_property))
    , angle_to_line_(placement.get_bool(angle_to_line_property))
{ }

std::shared_ptr<Geometry::Transformation_2D> Operator_on_line_cursor::transformation_for_path(
    const std::shared_ptr<Geometry::Multi_path>& geometry, int path_index)
{
    const double k = marker_length_factor(*geometry);
    const double offset = start_point_offset_ * k;
    double distance = offset;
    // On a path of length 100 with a scaled offset of 10, the middle gives distance 60 from the
    // start, the beginning gives 10 from the start, and the end gives 10 measured back from the
    // last vertex. Half the length is added without the factor k. An unknown reference value
    // places no marker.
    switch (relative_to_) {
    case line_middle:
        distance
            += static_cast<const Geometry::Multi_path_impl&>(*geometry->get_impl()).calculate_path_length_2D(path_index)
            / 2;
        break;
    case line_beginning:
    case line_end:
        break;
    default:
        return nullptr;
    }
    // From the end the path is measured backwards, and the marker turned
    // half round again, back to the path's own direction.
    const bool from_end = relative_to_ == line_end;
    if (!place_at_distance(
            *geometry, path_index, distance, from_end, angle_to_line_, from_end ? Geometry::pi : 0, k, *transformation))
        return nullptr;
    return transformation;
}

} // namespace Vexa_runtimecore::Cim_rasterizer
