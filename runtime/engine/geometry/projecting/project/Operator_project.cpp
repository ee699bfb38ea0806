/*
 * Fetches the projection operator from the local factory; the downcast is unchecked, so the
 * Project entry must be an Operator_project.
 */
#include "geometry/projecting/project/Operator_project.h"

#include "geometry/operators/Operator_factory_local.h"
#include "geometry/operators/Operator_type.h"

namespace Vexa_runtimecore::Geometry {

std::shared_ptr<Operator_project> Operator_project::local()
{
    return std::static_pointer_cast<Operator_project>(
        Operator_factory_local::get_instance()->get_operator(Operator_type::Project));
}

} // namespace Vexa_runtimecore::Geometry
