/*
 * Fetches the operator the factory holds under Export_to_vexa_shape and downcasts it without a
 * run-time check, so that entry must derive from this class.
 */
#include "geometry/formats/shape/Operator_export_to_vexa_shape.h"

#include "geometry/operators/Operator_factory_local.h"
#include "geometry/operators/Operator_type.h"

namespace Vexa_runtimecore::Geometry {

std::shared_ptr<Operator_export_to_vexa_shape> Operator_export_to_vexa_shape::local()
{
    return std::static_pointer_cast<Operator_export_to_vexa_shape>(
        Operator_factory_local::get_instance()->get_operator(Operator_type::Export_to_vexa_shape));
}

} // namespace Vexa_runtimecore::Geometry
