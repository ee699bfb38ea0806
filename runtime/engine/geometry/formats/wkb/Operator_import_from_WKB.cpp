#include "geometry/formats/wkb/Operator_import_from_WKB.h"

#include "geometry/operators/Operator_factory_local.h"
#include "geometry/operators/Operator_type.h"

namespace Vexa_runtimecore::Geometry {

std::shared_ptr<Operator_import_from_WKB> Operator_import_from_WKB::local()
{
    return std::static_pointer_cast<Operator_import_from_WKB>(
        Operator_factory_local::get_instance()->get_operator(Operator_type::Import_from_WKB));
}

} // namespace Vexa_runtimecore::Geometry
