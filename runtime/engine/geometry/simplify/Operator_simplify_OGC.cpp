/*
 * Fetches the OGC simplify operator from the factory by its type; the unchecked cast needs the
 * Simplify_OGC entry to be an Operator_simplify_OGC.
 */
#include "geometry/simplify/Operator_simplify_OGC.h"

#include "geometry/operators/Operator_factory_local.h"
#include "geometry/operators/Operator_type.h"

namespace Vexa_runtimecore::Geometry {

std::shared_ptr<Operator_simplify_OGC> Operator_simplify_OGC::local()
{
    return std::static_pointer_cast<Operator_simplify_OGC>(
        Operator_factory_local::get_instance()->get_operator(Operator_type::Simplify_OGC));
}

} // namespace Vexa_runtimecore::Geometry
