/*
 * Fetches the operator from the factory by its type.
 */
#include "geometry/geodetic/densify/Operator_geodetic_densify_by_length.h"

#include "geometry/operators/Operator_factory_local.h"

namespace Vexa_runtimecore::Geometry {

std::shared_ptr<Operator_geodetic_densify_by_length> Operator_geodetic_densify_by_length::local()
{
    // The static cast checks nothing at run time, so the factory must hold an implementation of
    // this class under that type.
    return std::static_pointer_cast<Operator_geodetic_densify_by_length>(
        Operator_factory_local::get_instance()->get_operator(Operator_type::Geodetic_densify_by_length));
}

} // namespace Vexa_runtimecore::Geometry
