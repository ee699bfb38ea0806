/*
 * Passes the input, placement and scale to a new Operator_polygon_center_cursor, which reads the
 * offsets and method at construction and finds centres one at a time.
 */
#include "cim_rasterizer/operators/Operator_polygon_center.h"

#include "cim_rasterizer/operators/Operator_polygon_center_cursor.h"

#include <utility>

namespace Vexa_runtimecore::Cim_rasterizer {

std::shared_ptr<Transformation_cursor> Operator_polygon_center::create_cursor(
    std::shared_ptr<Geometry::Geometry_cursor> input, const Marker_placement& placement, double scale) const
{
    return std::make_shared<Operator_polygon_center_cursor>(std::move(input), placement, scale);
}

} // namespace Vexa_runtimecore::Cim_rasterizer
