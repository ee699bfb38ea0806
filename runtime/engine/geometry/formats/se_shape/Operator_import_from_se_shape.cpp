/*
 * Looks the importer up in the local factory by operator type. The downcast is unchecked, so
 * whatever is registered under that type must derive from this class.
 */
#include "geometry/formats/se_shape/Operator_import_from_se_shape.h"

#include "geometry/operators/Operator_factory_local.h"
#include "geometry/operators/Operator_type.h"

namespace Vexa_runtimecore::Geometry {

std::shared_ptr<Operator_import_from_se_shape> Operator_import_from_se_shape::local()
{
    return std::static_pointer_cast<Operator_import_from_se_shape>(
        Operator_factory_local::get_instance()->get_operator(Operator_type::Import_from_se_shape));
}

} // namespace Vexa_runtimecore::Geometry
