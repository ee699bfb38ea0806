#pragma once

#include <pplx/pplxtasks.h>

#include <memory>
#include <mutex>

// The process's task schedulers, counted by the engine maps: the first
// initialisation creates them and installs the constrained scheduler (limit:
// processors + 1) as the task library's default; the last release shuts it down.
namespace Vexa_runtimecore::Common {

// Each map calls it when it is created; answers the new count.
int initialize_schedulers();
// Each map calls it when it is destroyed, once per initialisation; answers the
// new count. At 0 the constrained scheduler stays the task library's default
// but has no base: work scheduled on it raises "Base scheduler is null" until
// the next initialisation re-arms it.
int release_schedulers();

// Both raise Null_ptr_exception "Schedulers have not been initialized" while
// the count is 0.
std::shared_ptr<pplx::scheduler_interface> get_background_scheduler();
std::shared_ptr<pplx::scheduler_interface> get_inline_scheduler();

// Guards the registry; held for the whole of each function above.
std::mutex& scheduler_registry_mutex();

} // namespace Vexa_runtimecore::Common
