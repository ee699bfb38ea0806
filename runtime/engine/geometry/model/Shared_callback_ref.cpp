/*
 * Copies a hook by sharing its owner, so what it keeps alive lasts while either holder remains.
 */
#include "geometry/model/Shared_callback_ref.h"

namespace Vexa_runtimecore::Geometry {

void Shared_callback_ref::assign(const Shared_callback_ref* source)
{
    if (!source) {
        owner.reset();
        callback = nullptr;
        return;
    }
    owner = source->owner;
    callback = source->callback;
}

} // namespace Vexa_runtimecore::Geometry
