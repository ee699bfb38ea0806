#include "map_renderer/textures/non_power_of_two.h"

#include <atomic>

namespace Vexa_runtimecore::Map_renderer {

namespace {

// Constant-initialised: nothing runs for it at load.
std::atomic<bool> non_power_of_two_flag { false };

} // namespace

void set_non_power_of_two_supported(bool supported)
{
    non_power_of_two_flag.store(supported, std::memory_order_relaxed);
}

bool non_power_of_two_supported()
{
    return non_power_of_two_flag.load(std::memory_order_relaxed);
}

} // namespace Vexa_runtimecore::Map_renderer
