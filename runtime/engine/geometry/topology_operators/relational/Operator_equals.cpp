/*
 * Fetches the shared equals operator from the local factory.
 */
#include "geometry/topology_operators/relational/Operator_equals.h"

#include "geometry/operators/Operator_factory_local.h"

namespace Vexa_runtimecore::Geometry {

std::shared_ptr<Operator_equals> Operator_equals::local()
{
    // The cast is unchecked: the factory must hold an Operator_equals under this type.
    return std::static_pointer_cast<Operator_equals>(
        Operator_factory_local::get_instance()->get_operator(Operator_type::Equals));
}

} // namespace Vexa_runtimecore::Geometry
