/*
 * Gets the difference operator by asking the local factory for it by type.
 */
#include "geometry/operators/difference/Operator_difference.h"

#include "geometry/operators/Operator_factory_local.h"
#include "geometry/operators/Operator_type.h"

namespace Vexa_runtimecore::Geometry {

std::shared_ptr<Operator_difference> Operator_difference::local()
{
    // The downcast is unchecked: what the factory returns for Difference must derive from
    // Operator_difference.
    return std::static_pointer_cast<Operator_difference>(
        Operator_factory_local::get_instance()->get_operator(Operator_type::Difference));
}

} // namespace Vexa_runtimecore::Geometry
