/*
 * Fetches the shared densify operator from the engine's factory; the unchecked cast relies on
 * Densify being registered with that class.
 */
#include "geometry/operators/densify/Operator_densify.h"

#include "geometry/operators/Operator_factory_local.h"

namespace Vexa_runtimecore::Geometry {

std::shared_ptr<Operator_densify> Operator_densify::local()
{
    return std::static_pointer_cast<Operator_densify>(
        Operator_factory_local::get_instance()->get_operator(Operator_type::Densify));
}

} // namespace Vexa_runtimecore::Geometry
