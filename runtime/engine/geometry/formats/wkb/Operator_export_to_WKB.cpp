#include "geometry/formats/wkb/Operator_export_to_WKB.h"

#include "geometry/operators/Operator_factory_local.h"
#include "geometry/operators/Operator_type.h"

namespace Vexa_runtimecore::Geometry {

std::shared_ptr<Operator_export_to_WKB> Operator_export_to_WKB::local()
{
    return std::static_pointer_cast<Operator_export_to_WKB>(
        Operator_factory_local::get_instance()->get_operator(Operator_type::Export_to_WKB));
}

} // namespace Vexa_runtimecore::Geometry
