/*
 * Fetches the distance operator from the local factory by its type; the cast is unchecked, so
 * whatever is registered under that type must derive from this class.
 */
#include "geometry/geodetic/distance/Operator_geodetic_distance.h"

#include "geometry/operators/Operator_factory_local.h"

namespace Vexa_runtimecore::Geometry {

std::shared_ptr<Operator_geodetic_distance> Operator_geodetic_distance::local()
{
    return std::static_pointer_cast<Operator_geodetic_distance>(
        Operator_factory_local::get_instance()->get_operator(Operator_type::Geodetic_distance));
}

} // namespace Vexa_runtimecore::Geometry
