/*
 * Looks the operator up in the factory's one instance by its type; the static cast is unchecked,
 * so the object found there must derive from this class.
 */
#include "geometry/geodetic/shape_preserving_length/Operator_shape_preserving_densify.h"

#include "geometry/operators/Operator_factory_local.h"

namespace Vexa_runtimecore::Geometry {

std::shared_ptr<Operator_shape_preserving_densify> Operator_shape_preserving_densify::local()
{
    return std::static_pointer_cast<Operator_shape_preserving_densify>(
        Operator_factory_local::get_instance()->get_operator(Operator_type::Shape_preserving_densify));
}

} // namespace Vexa_runtimecore::Geometry
