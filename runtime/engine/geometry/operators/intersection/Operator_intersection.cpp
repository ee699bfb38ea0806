/*
 * Fetches the operator the factory holds under Operator_type::Intersection; the cast is unchecked,
 * so that entry must derive from Operator_intersection.
 */
#include "geometry/operators/intersection/Operator_intersection.h"

#include "geometry/operators/Operator_factory_local.h"
#include "geometry/operators/Operator_type.h"

namespace Vexa_runtimecore::Geometry {

std::shared_ptr<Operator_intersection> Operator_intersection::local()
{
    return std::static_pointer_cast<Operator_intersection>(
        Operator_factory_local::get_instance()->get_operator(Operator_type::Intersection));
}

} // namespace Vexa_runtimecore::Geometry
