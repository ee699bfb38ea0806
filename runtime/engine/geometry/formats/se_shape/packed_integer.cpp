/*
 * Defined out of line, so the inline readers share one throwing function.
 */
#include "geometry/formats/se_shape/packed_integer.h"

#include "geometry/errors/geometry_errors.h"

namespace Vexa_runtimecore::Geometry {

void throw_corrupted_se_shape()
{
    throw_invalid_argument("c_corrupted_shape");
}

} // namespace Vexa_runtimecore::Geometry
