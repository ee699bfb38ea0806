/*
 * Fetches the factory's Sub_curve operator and downcasts it unchecked, so the entry registered
 * under that type must be an Operator_sub_curve.
 */
#include "geometry/operators/sub_curve/Operator_sub_curve.h"

#include "geometry/operators/Operator_factory_local.h"

namespace Vexa_runtimecore::Geometry {

std::shared_ptr<Operator_sub_curve> Operator_sub_curve::local()
{
    return std::static_pointer_cast<Operator_sub_curve>(
        Operator_factory_local::get_instance()->get_operator(Operator_type::Sub_curve));
}

} // namespace Vexa_runtimecore::Geometry
