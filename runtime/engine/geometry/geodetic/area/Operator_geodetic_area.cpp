/*
 * Fetches the operator held under Operator_type::Geodetic_area; the downcast is unchecked, so that
 * entry must derive from Operator_geodetic_area.
 */
#include "geometry/geodetic/area/Operator_geodetic_area.h"

#include "geometry/operators/Operator_factory_local.h"

namespace Vexa_runtimecore::Geometry {

std::shared_ptr<Operator_geodetic_area> Operator_geodetic_area::local()
{
    return std::static_pointer_cast<Operator_geodetic_area>(
        Operator_factory_local::get_instance()->get_operator(Operator_type::Geodetic_area));
}

} // namespace Vexa_runtimecore::Geometry
