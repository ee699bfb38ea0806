/*
 * Passes the area and its placement to a new Operator_text_on_area_cursor, whose constructor works
 * out the position; the operator keeps no state between calls.
 */
#include "cim_rasterizer/operators/Operator_text_on_area.h"

#include "cim_rasterizer/operators/Operator_text_on_area_cursor.h"

namespace Vexa_runtimecore::Cim_rasterizer {

std::shared_ptr<Text_transformation_cursor> Operator_text_on_area::create_cursor(
    const std::shared_ptr<Geometry::Geometry>& geometry, const Text_placement& placement) const
{
    return std::make_shared<Operator_text_on_area_cursor>(geometry, placement);
}

} // namespace Vexa_runtimecore::Cim_rasterizer
