/*
 * Looks the clip operator up in the local factory; the unchecked downcast needs an Operator_clip
 * to be registered under Clip.
 */
#include "geometry/projecting/clip_append/Operator_clip.h"

#include "geometry/operators/Operator_factory_local.h"
#include "geometry/operators/Operator_type.h"

namespace Vexa_runtimecore::Geometry {

std::shared_ptr<Operator_clip> Operator_clip::local()
{
    return std::static_pointer_cast<Operator_clip>(
        Operator_factory_local::get_instance()->get_operator(Operator_type::Clip));
}

} // namespace Vexa_runtimecore::Geometry
