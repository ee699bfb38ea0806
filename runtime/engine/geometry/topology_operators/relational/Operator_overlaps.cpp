/*
 * Fetches the shared overlaps operator from the local factory.
 */
#include "geometry/topology_operators/relational/Operator_overlaps.h"

#include "geometry/operators/Operator_factory_local.h"

namespace Vexa_runtimecore::Geometry {

std::shared_ptr<Operator_overlaps> Operator_overlaps::local()
{
    // The cast is unchecked: the factory must hold an Operator_overlaps under this type.
    return std::static_pointer_cast<Operator_overlaps>(
        Operator_factory_local::get_instance()->get_operator(Operator_type::Overlaps));
}

} // namespace Vexa_runtimecore::Geometry
