/*
 * Fetches the shared disjoint operator from the local factory.
 */
#include "geometry/topology_operators/relational/Operator_disjoint.h"

#include "geometry/operators/Operator_factory_local.h"

namespace Vexa_runtimecore::Geometry {

std::shared_ptr<Operator_disjoint> Operator_disjoint::local()
{
    // The cast is unchecked: the factory must hold an Operator_disjoint under this type.
    return std::static_pointer_cast<Operator_disjoint>(
        Operator_factory_local::get_instance()->get_operator(Operator_type::Disjoint));
}

} // namespace Vexa_runtimecore::Geometry
