/*
 * Fetches the shared contains operator from the local factory.
 */
#include "geometry/topology_operators/relational/Operator_contains.h"

#include "geometry/operators/Operator_factory_local.h"

namespace Vexa_runtimecore::Geometry {

std::shared_ptr<Operator_contains> Operator_contains::local()
{
    // The cast is unchecked: the factory must hold an Operator_contains under this type.
    return std::static_pointer_cast<Operator_contains>(
        Operator_factory_local::get_instance()->get_operator(Operator_type::Contains));
}

} // namespace Vexa_runtimecore::Geometry
