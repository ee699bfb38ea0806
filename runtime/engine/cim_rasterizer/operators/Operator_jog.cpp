/*
 * Hands the input, effect and scale to a new Operator_jog_cursor; the effect is read there at
 * construction, and each path is rebuilt later on demand.
 */
#include "cim_rasterizer/operators/Operator_jog.h"

#include "cim_rasterizer/operators/Operator_jog_cursor.h"

#include <utility>

namespace Vexa_runtimecore::Cim_rasterizer {

std::shared_ptr<Geometry::Geometry_cursor> Operator_jog::create_cursor(
    std::shared_ptr<Geometry::Geometry_cursor> input, const Geometric_effect& effect, double scale) const
{
    return std::make_shared<Operator_jog_cursor>(std::move(input), effect, scale);
}

} // namespace Vexa_runtimecore::Cim_rasterizer
