/*
 * Makes the cursor that sets a row of markers along paths, moving the input pointer into it and
 * passing the placement and scale to its constructor.
 */
#include "cim_rasterizer/operators/Operator_decorations.h"

#include "cim_rasterizer/operators/Operator_decorations_cursor.h"

#include <utility>

namespace Vexa_runtimecore::Cim_rasterizer {

std::shared_ptr<Transformation_cursor> Operator_decorations::create_cursor(
    std::shared_ptr<Geometry::Geometry_cursor> input, const Marker_placement& placement, double scale) const
{
    return std::make_shared<Operator_decorations_cursor>(std::move(input), placement, scale);
}

} // namespace Vexa_runtimecore::Cim_rasterizer
