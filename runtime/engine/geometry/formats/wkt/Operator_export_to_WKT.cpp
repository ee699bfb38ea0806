/*
 * Fetches the WKT export operator from the local factory.
 */
#include "geometry/formats/wkt/Operator_export_to_WKT.h"

#include "geometry/operators/Operator_factory_local.h"
#include "geometry/operators/Operator_type.h"

namespace Vexa_runtimecore::Geometry {

std::shared_ptr<Operator_export_to_WKT> Operator_export_to_WKT::local()
{
    // The cast is unchecked: whatever the factory holds under Export_to_WKT must derive from
    // Operator_export_to_WKT.
    return std::static_pointer_cast<Operator_export_to_WKT>(
        Operator_factory_local::get_instance()->get_operator(Operator_type::Export_to_WKT));
}

} // namespace Vexa_runtimecore::Geometry
