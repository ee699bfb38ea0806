/*
 * Checks at construction that the value given for empty coordinates is recognised as a NaN, and
 * supplies base answers that support no operator, which a derived factory can override.
 */
#include "geometry/operators/Operator_factory_local.h"

#include "geometry/errors/geometry_errors.h"
#include "geometry/math/double_is_nan.h"

namespace Vexa_runtimecore::Geometry {

Operator_factory_local::Operator_factory_local(double empty_coordinate)
{
    if (!double_is_nan(empty_coordinate))
        throw_internal_error();
}

bool Operator_factory_local::is_operator_supported(Operator_type) const
{
    return false;
}

std::shared_ptr<Operator> Operator_factory_local::get_operator(Operator_type) const
{
    return nullptr;
}

} // namespace Vexa_runtimecore::Geometry
