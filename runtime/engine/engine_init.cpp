#include "engine_init.h"

#include "common/environment/initialize_common.h"

#include <mutex>

namespace Vexa_runtimecore {

void engine_init()
{
    static std::once_flag once;
    std::call_once(once, [] { Common::initialize_common(); });
}

} // namespace Vexa_runtimecore
