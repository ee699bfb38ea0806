/*
 * Fetches the shared touches operator from the local factory.
 */
#include "geometry/topology_operators/relational/Operator_touches.h"

#include "geometry/operators/Operator_factory_local.h"

namespace Vexa_runtimecore::Geometry {

std::shared_ptr<Operator_touches> Operator_touches::local()
{
    // The cast is unchecked: the factory must hold an Operator_touches under this type.
    return std::static_pointer_cast<Operator_touches>(
        Operator_factory_local::get_instance()->get_operator(Operator_type::Touches));
}

} // namespace Vexa_runtimecore::Geometry
