/*
 * Fetches the operator the factory holds under Operator_type::Generalize; the cast is unchecked,
 * so that entry must derive from Operator_generalize.
 */
#include "geometry/operators/generalize/Operator_generalize.h"

#include "geometry/operators/Operator_factory_local.h"
#include "geometry/operators/Operator_type.h"

namespace Vexa_runtimecore::Geometry {

std::shared_ptr<Operator_generalize> Operator_generalize::local()
{
    return std::static_pointer_cast<Operator_generalize>(
        Operator_factory_local::get_instance()->get_operator(Operator_type::Generalize));
}

} // namespace Vexa_runtimecore::Geometry
