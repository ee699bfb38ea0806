/*
 * Fetches the shared relate operator from the local factory.
 */
#include "geometry/topology_operators/relational/Operator_relate.h"

#include "geometry/operators/Operator_factory_local.h"

namespace Vexa_runtimecore::Geometry {

std::shared_ptr<Operator_relate> Operator_relate::local()
{
    // The cast is unchecked: the factory must hold an Operator_relate under this type.
    return std::static_pointer_cast<Operator_relate>(
        Operator_factory_local::get_instance()->get_operator(Operator_type::Relate));
}

} // namespace Vexa_runtimecore::Geometry
