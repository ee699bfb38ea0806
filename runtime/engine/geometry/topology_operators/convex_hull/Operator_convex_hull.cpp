/*
 * Fetches the operator registered under Convex_hull and downcasts it unchecked, so the factory
 * must hold an Operator_convex_hull under that type.
 */
#include "geometry/topology_operators/convex_hull/Operator_convex_hull.h"

#include "geometry/operators/Operator_factory_local.h"
#include "geometry/operators/Operator_type.h"

namespace Vexa_runtimecore::Geometry {

std::shared_ptr<Operator_convex_hull> Operator_convex_hull::local()
{
    return std::static_pointer_cast<Operator_convex_hull>(
        Operator_factory_local::get_instance()->get_operator(Operator_type::Convex_hull));
}

} // namespace Vexa_runtimecore::Geometry
