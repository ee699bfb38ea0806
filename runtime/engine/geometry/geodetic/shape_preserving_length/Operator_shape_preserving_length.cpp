/*
 * Fetches the length operator from the factory's one instance by its type; the cast is unchecked,
 * so the object there must derive from this class.
 */
#include "geometry/geodetic/shape_preserving_length/Operator_shape_preserving_length.h"

#include "geometry/operators/Operator_factory_local.h"

namespace Vexa_runtimecore::Geometry {

std::shared_ptr<Operator_shape_preserving_length> Operator_shape_preserving_length::local()
{
    return std::static_pointer_cast<Operator_shape_preserving_length>(
        Operator_factory_local::get_instance()->get_operator(Operator_type::Shape_preserving_length));
}

} // namespace Vexa_runtimecore::Geometry
