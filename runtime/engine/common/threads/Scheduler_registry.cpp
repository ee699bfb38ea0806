#include "common/threads/Scheduler_registry.h"

#include "common/errors/Common_exceptions.h"
#include "common/threads/Constrained_scheduler.h"
#include "common/threads/Inlining_scheduler.h"
#include "common/threads/platform_threads.h"

namespace Vexa_runtimecore::Common {

namespace {

struct Registry_state
{
    int count = 0;
    // Made once per process: the task library takes one default scheduler per
    // process, so a later initialisation re-arms this same object.
    std::shared_ptr<Constrained_scheduler> constrained;
    std::shared_ptr<pplx::scheduler_interface> default_scheduler;
    std::shared_ptr<pplx::scheduler_interface> background_scheduler;
    std::shared_ptr<pplx::scheduler_interface> inline_scheduler;
};

// Never destroyed: pool threads may still finish work while the process exits.
Registry_state& registry()
{
    static Registry_state& state = *new Registry_state();
    return state;
}

std::shared_ptr<pplx::scheduler_interface> checked(const std::shared_ptr<pplx::scheduler_interface>& scheduler)
{
    if (registry().count == 0)
        throw Null_ptr_exception("Schedulers have not been initialized");
    return scheduler;
}

} // namespace

std::mutex& scheduler_registry_mutex()
{
    static std::mutex& mutex = *new std::mutex();
    return mutex;
}

int initialize_schedulers()
{
    std::lock_guard guard(scheduler_registry_mutex());
    Registry_state& state = registry();
    if (state.count++ > 0)
        return state.count;

    const int limit = processor_count() + 1;
    if (!state.constrained) {
        state.constrained = std::make_shared<Constrained_scheduler>(make_base_scheduler(), limit);
        try {
            pplx::set_ambient_scheduler(state.constrained);
        } catch (const pplx::invalid_operation&) {
            // Someone else fixed the task library's default before the first
            // map: engine work still goes through the constrained scheduler,
            // which the layers get from this registry.
        }
    } else {
        state.constrained->rearm(make_base_scheduler(), limit);
    }
    state.default_scheduler = state.constrained;
    state.background_scheduler = state.default_scheduler;
    state.inline_scheduler = std::make_shared<Inlining_scheduler>();
    return state.count;
}

int release_schedulers()
{
    std::lock_guard guard(scheduler_registry_mutex());
    Registry_state& state = registry();
    if (state.count == 0)
        return 0;
    if (--state.count > 0)
        return state.count;
    state.constrained->shutdown();
    state.inline_scheduler.reset();
    state.background_scheduler.reset();
    state.default_scheduler.reset();
    return 0;
}

std::shared_ptr<pplx::scheduler_interface> get_background_scheduler()
{
    std::lock_guard guard(scheduler_registry_mutex());
    return checked(registry().background_scheduler);
}

std::shared_ptr<pplx::scheduler_interface> get_inline_scheduler()
{
    std::lock_guard guard(scheduler_registry_mutex());
    return checked(registry().inline_scheduler);
}

} // namespace Vexa_runtimecore::Common
