#pragma once

#include <pplx/pplxtasks.h>

namespace Vexa_runtimecore::Common {

// Runs each item at once on the calling thread: continuations that are to run
// where the preceding task finished.
class Inlining_scheduler final : public pplx::scheduler_interface
{
public:
    void schedule(pplx::TaskProc_t proc, void* param) override;
};

} // namespace Vexa_runtimecore::Common
