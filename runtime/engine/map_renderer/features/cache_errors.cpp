/*
 * Gives the readers of service JSON one shared way to reject misshapen input.
 */
#include "map_renderer/features/cache_errors.h"

#include "common/errors/Common_exceptions.h"

namespace Vexa_runtimecore::Map_renderer {

void raise_invalid_json()
{
    raise_cache<Common::Invalid_argument_exception>("Invalid JSON.");
}

} // namespace Vexa_runtimecore::Map_renderer
