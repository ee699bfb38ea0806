/*
 * Makes the cursor that trims paths, passing the input pointer on by move and leaving the effect
 * and scale to be read in its constructor.
 */
#include "cim_rasterizer/operators/Operator_cut_curve.h"

#include "cim_rasterizer/operators/Operator_cut_curve_cursor.h"

#include <utility>

namespace Vexa_runtimecore::Cim_rasterizer {

std::shared_ptr<Geometry::Geometry_cursor> Operator_cut_curve::create_cursor(
    std::shared_ptr<Geometry::Geometry_cursor> input, const Geometric_effect& effect, double scale) const
{
    return std::make_shared<Operator_cut_curve_cursor>(std::move(input), effect, scale);
}

} // namespace Vexa_runtimecore::Cim_rasterizer
