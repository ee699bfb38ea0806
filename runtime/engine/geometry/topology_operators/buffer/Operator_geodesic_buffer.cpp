/*
 * Fetches the geodesic buffer operator from the local factory; the cast is unchecked, so that
 * entry must derive from Operator_geodesic_buffer.
 */
#include "geometry/topology_operators/buffer/Operator_geodesic_buffer.h"

#include "geometry/operators/Operator_factory_local.h"

namespace Vexa_runtimecore::Geometry {

std::shared_ptr<Operator_geodesic_buffer> Operator_geodesic_buffer::local()
{
    return std::static_pointer_cast<Operator_geodesic_buffer>(
        Operator_factory_local::get_instance()->get_operator(Operator_type::Geodesic_buffer));
}

} // namespace Vexa_runtimecore::Geometry
