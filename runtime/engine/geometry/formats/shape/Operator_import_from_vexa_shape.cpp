/*
 * Fetches the import operator from the factory singleton by its operator type. The downcast is
 * unchecked, so whatever the factory holds under Import_from_vexa_shape must derive from this
 * class.
 */
#include "geometry/formats/shape/Operator_import_from_vexa_shape.h"

#include "geometry/operators/Operator_factory_local.h"
#include "geometry/operators/Operator_type.h"

namespace Vexa_runtimecore::Geometry {

std::shared_ptr<Operator_import_from_vexa_shape> Operator_import_from_vexa_shape::local()
{
    return std::static_pointer_cast<Operator_import_from_vexa_shape>(
        Operator_factory_local::get_instance()->get_operator(Operator_type::Import_from_vexa_shape));
}

} // namespace Vexa_runtimecore::Geometry
