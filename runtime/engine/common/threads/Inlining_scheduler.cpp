/*
 * Runs the work before schedule() returns; a null proc is skipped.
 */
#include "common/threads/Inlining_scheduler.h"

namespace Vexa_runtimecore::Common {

void Inlining_scheduler::schedule(pplx::TaskProc_t proc, void* param)
{
    if (proc != nullptr)
        proc(param);
}

} // namespace Vexa_runtimecore::Common
