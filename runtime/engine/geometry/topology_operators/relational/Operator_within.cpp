/*
 * Fetches the shared within operator from the local factory.
 */
#include "geometry/topology_operators/relational/Operator_within.h"

#include "geometry/operators/Operator_factory_local.h"

namespace Vexa_runtimecore::Geometry {

std::shared_ptr<Operator_within> Operator_within::local()
{
    // The cast is unchecked: the factory must hold an Operator_within under this type.
    return std::static_pointer_cast<Operator_within>(
        Operator_factory_local::get_instance()->get_operator(Operator_type::Within));
}

} // namespace Vexa_runtimecore::Geometry
