/*
 * Reads the reverse flag from the effect when the cursor is made and passes it on as a plain bool,
 * so the cursor keeps no reference to the effect.
 */
#include "cim_rasterizer/operators/Operator_reverse.h"

#include "cim_rasterizer/operators/Operator_reverse_cursor.h"

#include "cim_rasterizer/model/Geometric_effect.h"

#include <utility>

namespace Vexa_runtimecore::Cim_rasterizer {

std::shared_ptr<Geometry::Geometry_cursor> Operator_reverse::create_cursor(
    std::shared_ptr<Geometry::Geometry_cursor> input, const Geometric_effect& effect, double) const
{
    return std::make_shared<Operator_reverse_cursor>(
        std::move(input), effect.get_bool(Operator_reverse_cursor::reverse_property));
}

} // namespace Vexa_runtimecore::Cim_rasterizer
