/*
 * Fetches the se-shape export operator from the local operator factory.
 */
#include "geometry/formats/se_shape/Operator_export_to_se_shape.h"

#include "geometry/operators/Operator_factory_local.h"
#include "geometry/operators/Operator_type.h"

namespace Vexa_runtimecore::Geometry {

std::shared_ptr<Operator_export_to_se_shape> Operator_export_to_se_shape::local()
{
    // The cast is unchecked: the factory must hold an Operator_export_to_se_shape under this type.
    return std::static_pointer_cast<Operator_export_to_se_shape>(
        Operator_factory_local::get_instance()->get_operator(Operator_type::Export_to_se_shape));
}

} // namespace Vexa_runtimecore::Geometry
