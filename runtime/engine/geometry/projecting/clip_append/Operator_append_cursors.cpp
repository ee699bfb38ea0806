/*
 * Looks the append operator up in the local factory; the unchecked downcast needs an
 * Operator_append_cursors to be registered under Append_cursors.
 */
#include "geometry/projecting/clip_append/Operator_append_cursors.h"

#include "geometry/operators/Operator_factory_local.h"
#include "geometry/operators/Operator_type.h"

namespace Vexa_runtimecore::Geometry {

std::shared_ptr<Operator_append_cursors> Operator_append_cursors::local()
{
    return std::static_pointer_cast<Operator_append_cursors>(
        Operator_factory_local::get_instance()->get_operator(Operator_type::Append_cursors));
}

} // namespace Vexa_runtimecore::Geometry
