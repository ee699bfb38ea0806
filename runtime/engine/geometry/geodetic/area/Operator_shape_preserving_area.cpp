/*
 * Fetches the operator held under Operator_type::Shape_preserving_area; the downcast is unchecked,
 * so that entry must derive from Operator_shape_preserving_area.
 */
#include "geometry/geodetic/area/Operator_shape_preserving_area.h"

#include "geometry/operators/Operator_factory_local.h"

namespace Vexa_runtimecore::Geometry {

std::shared_ptr<Operator_shape_preserving_area> Operator_shape_preserving_area::local()
{
    return std::static_pointer_cast<Operator_shape_preserving_area>(
        Operator_factory_local::get_instance()->get_operator(Operator_type::Shape_preserving_area));
}

} // namespace Vexa_runtimecore::Geometry
