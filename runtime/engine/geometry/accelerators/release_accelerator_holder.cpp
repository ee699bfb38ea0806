/*
 * Drops the caller's shared reference and leaves the holder null, so a repeated call does nothing.
 */
#include "geometry/accelerators/release_accelerator_holder.h"

#include "geometry/multi_vertex/Geometry_accelerators.h"

namespace Vexa_runtimecore::Geometry {

void release_accelerator_holder(std::shared_ptr<Geometry_accelerators>& holder)
{
    holder.reset();
}

} // namespace Vexa_runtimecore::Geometry
