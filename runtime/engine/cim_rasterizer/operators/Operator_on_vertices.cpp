#include "cim_rasterizer/operators/Operator_on_vertices.h"

#include "cim_rasterizer/operators/Operator_on_vertices_cursor.h"

#include <utility>

namespace Vexa_runtimecore::Cim_rasterizer {

std::shared_ptr<Transformation_cursor> Operator_on_vertices::create_cursor(
    std::shared_ptr<Geometry::Geometry_cursor> input, const Marker_placement& placement, double) const
{
    // Vertices are where they are: the scale has nothing to change.
    return std::make_shared<Operator_on_vertices_cursor>(std::move(input), placement);
}

} // namespace Vexa_runtimecore::Cim_rasterizer
