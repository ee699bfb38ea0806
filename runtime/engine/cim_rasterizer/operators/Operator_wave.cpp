/*
 * Wraps the input in an Operator_wave_cursor, which reads the effect and applies the scale in its
 * constructor and draws the waves as it is read.
 */
#include "cim_rasterizer/operators/Operator_wave.h"

#include "cim_rasterizer/operators/Operator_wave_cursor.h"

#include <utility>

namespace Vexa_runtimecore::Cim_rasterizer {

std::shared_ptr<Geometry::Geometry_cursor> Operator_wave::create_cursor(
    std::shared_ptr<Geometry::Geometry_cursor> input, const Geometric_effect& effect, double scale) const
{
    return std::make_shared<Operator_wave_cursor>(std::move(input), effect, scale);
}

} // namespace Vexa_runtimecore::Cim_rasterizer
