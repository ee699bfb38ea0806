/*
 * Fetches the simplify operator from the factory by its type. The cast is unchecked, so the
 * Simplify entry must be an Operator_simplify.
 */
#include "geometry/simplify/Operator_simplify.h"

#include "geometry/operators/Operator_factory_local.h"
#include "geometry/operators/Operator_type.h"

namespace Vexa_runtimecore::Geometry {

std::shared_ptr<Operator_simplify> Operator_simplify::local()
{
    return std::static_pointer_cast<Operator_simplify>(
        Operator_factory_local::get_instance()->get_operator(Operator_type::Simplify));
}

} // namespace Vexa_runtimecore::Geometry
