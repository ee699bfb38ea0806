/*
 * Wraps the input in an Operator_rotate_cursor, which does the turning as it is read; the angle is
 * read from the effect once, and the last argument is not used.
 */
#include "cim_rasterizer/operators/Operator_rotate.h"

#include "cim_rasterizer/operators/Operator_rotate_cursor.h"

#include "cim_rasterizer/model/Geometric_effect.h"

#include <utility>

namespace Vexa_runtimecore::Cim_rasterizer {

std::shared_ptr<Geometry::Geometry_cursor> Operator_rotate::create_cursor(
    std::shared_ptr<Geometry::Geometry_cursor> input, const Geometric_effect& effect, double) const
{
    return std::make_shared<Operator_rotate_cursor>(
        std::move(input), effect.get_double(Operator_rotate_cursor::angle_property));
}

} // namespace Vexa_runtimecore::Cim_rasterizer
