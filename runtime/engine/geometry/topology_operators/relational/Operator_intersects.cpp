/*
 * Fetches the shared intersects operator from the local factory.
 */
#include "geometry/topology_operators/relational/Operator_intersects.h"

#include "geometry/operators/Operator_factory_local.h"

namespace Vexa_runtimecore::Geometry {

std::shared_ptr<Operator_intersects> Operator_intersects::local()
{
    // The cast is unchecked: the factory must hold an Operator_intersects under this type.
    return std::static_pointer_cast<Operator_intersects>(
        Operator_factory_local::get_instance()->get_operator(Operator_type::Intersects));
}

} // namespace Vexa_runtimecore::Geometry
