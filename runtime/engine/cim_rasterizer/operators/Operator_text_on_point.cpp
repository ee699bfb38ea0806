/*
 * Passes the geometry, placement and reference box to a new Operator_text_on_point_cursor, which
 * works out the shift beside the marker and hands out the texts one by one.
 */
#include "cim_rasterizer/operators/Operator_text_on_point.h"

#include "cim_rasterizer/operators/Operator_text_on_point_cursor.h"

namespace Vexa_runtimecore::Cim_rasterizer {

std::shared_ptr<Text_transformation_cursor> Operator_text_on_point::create_cursor(
    const std::shared_ptr<Geometry::Geometry>& geometry, const Text_placement& placement,
    const Geometry::Envelope_2D& reference_box) const
{
    return std::make_shared<Operator_text_on_point_cursor>(geometry, placement, reference_box);
}

} // namespace Vexa_runtimecore::Cim_rasterizer
