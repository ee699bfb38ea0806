#include "cim_rasterizer/operators/Operator_on_point.h"

#include "cim_rasterizer/operators/Operator_on_point_cursor.h"

#include <utility>

namespace Vexa_runtimecore::Cim_rasterizer {

std::shared_ptr<Transformation_cursor> Operator_on_point::create_cursor(
    std::shared_ptr<Geometry::Geometry_cursor> input, const Marker_placement& placement, double) const
{
    // The offsets are the marker layer's own, already in geometry units.
    return std::make_shared<Operator_on_point_cursor>(std::move(input), placement);
}

} // namespace Vexa_runtimecore::Cim_rasterizer
