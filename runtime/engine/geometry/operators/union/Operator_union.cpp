/*
 * Looks up the factory's union operator and casts it statically, which relies on the Union entry
 * being an Operator_union.
 */
#include "geometry/operators/union/Operator_union.h"

#include "geometry/operators/Operator_factory_local.h"
#include "geometry/operators/Operator_type.h"

namespace Vexa_runtimecore::Geometry {

std::shared_ptr<Operator_union> Operator_union::local()
{
    return std::static_pointer_cast<Operator_union>(
        Operator_factory_local::get_instance()->get_operator(Operator_type::Union));
}

} // namespace Vexa_runtimecore::Geometry
