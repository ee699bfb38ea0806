/*
 * Fetches the shared crosses operator from the local factory.
 */
#include "geometry/topology_operators/relational/Operator_crosses.h"

#include "geometry/operators/Operator_factory_local.h"

namespace Vexa_runtimecore::Geometry {

std::shared_ptr<Operator_crosses> Operator_crosses::local()
{
    // The cast is unchecked: the factory must hold an Operator_crosses under this type.
    return std::static_pointer_cast<Operator_crosses>(
        Operator_factory_local::get_instance()->get_operator(Operator_type::Crosses));
}

} // namespace Vexa_runtimecore::Geometry
