/*
 * Fetches the shared import operator from the local factory by its type code; the downcast is
 * unchecked, so the registered operator must derive from this class.
 */
#include "geometry/formats/wkt/Operator_import_from_WKT.h"

#include "geometry/operators/Operator_factory_local.h"
#include "geometry/operators/Operator_type.h"

namespace Vexa_runtimecore::Geometry {

std::shared_ptr<Operator_import_from_WKT> Operator_import_from_WKT::local()
{
    return std::static_pointer_cast<Operator_import_from_WKT>(
        Operator_factory_local::get_instance()->get_operator(Operator_type::Import_from_WKT));
}

} // namespace Vexa_runtimecore::Geometry
