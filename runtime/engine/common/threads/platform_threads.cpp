/*
 * Provides the scheduler, processor count and waiting helpers through pplx's Linux scheduler and
 * the C++ standard thread library.
 */
#include "common/threads/platform_threads.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace Vexa_runtimecore::Common {

std::shared_ptr<pplx::scheduler_interface> make_base_scheduler()
{
    return std::make_shared<pplx::details::linux_scheduler>();
}

int processor_count()
{
    // hardware_concurrency() may return 0 when the number is unknown; max turns that into 1.
    static const int count = std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
    return count;
}

void cooperative_yield()
{
    std::this_thread::yield();
}

void cooperative_wait()
{
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

} // namespace Vexa_runtimecore::Common
