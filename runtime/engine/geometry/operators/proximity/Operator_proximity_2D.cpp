/*
 * Fetches the proximity operator from the local factory by its type and downcasts the shared
 * pointer with no runtime check.
 */
#include "geometry/operators/proximity/Operator_proximity_2D.h"

#include "geometry/operators/Operator_factory_local.h"

namespace Vexa_runtimecore::Geometry {

std::shared_ptr<Operator_proximity_2D> Operator_proximity_2D::local()
{
    return std::static_pointer_cast<Operator_proximity_2D>(
        Operator_factory_local::get_instance()->get_operator(Operator_type::Proximity_2D));
}

} // namespace Vexa_runtimecore::Geometry
