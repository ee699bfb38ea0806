#pragma once

#include <pplx/pplxtasks.h>

#include <memory>

// Linux stand-ins for the platform's thread pool and cooperative runtime.
namespace Vexa_runtimecore::Common {

// The task library's thread-pool scheduler: the base the engine's constrained
// scheduler hands its work to.
std::shared_ptr<pplx::scheduler_interface> make_base_scheduler();

// Processors available to the process (at least 1), found once.
int processor_count();

// Gives up the processor for a moment (busy-wait loops).
void cooperative_yield();

// Sleeps about one millisecond (polling loops).
void cooperative_wait();

} // namespace Vexa_runtimecore::Common
