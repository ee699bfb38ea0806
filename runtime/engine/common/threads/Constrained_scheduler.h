#pragma once

#include <pplx/pplxtasks.h>

#include <deque>
#include <memory>
#include <mutex>

namespace Vexa_runtimecore::Common {

// Runs work on a base scheduler with at most `limit` items running at once;
// the rest wait, oldest first. The engine installs one as the task library's
// default scheduler.
class Constrained_scheduler : public pplx::scheduler_interface
{
public:
    Constrained_scheduler(std::shared_ptr<pplx::scheduler_interface> base, int limit);
    // Finishes the work it was given first.
    virtual ~Constrained_scheduler();

    // Raises Null_ptr_exception "Base scheduler is null" after shutdown().
    void schedule(pplx::TaskProc_t proc, void* param) override;

    // Ends the scheduler's work: every pending item is started on the base
    // regardless of the limit, work scheduled meanwhile is accepted, and the base
    // is dropped once nothing is pending or running.
    void shutdown();
    // Gives a shut-down scheduler a new base and limit.
    void rearm(std::shared_ptr<pplx::scheduler_interface> base, int limit);

    int limit() const;
    int running() const;

private:
    struct Work_item
    {
        Constrained_scheduler* owner;
        pplx::TaskProc_t proc;
        void* param;
    };

    static void trampoline(void* item);
    // Called with the lock held.
    void start_work();

    std::shared_ptr<pplx::scheduler_interface> base_;
    int limit_;
    int running_ = 0;
    bool draining_ = false;
    mutable std::mutex lock_;
    std::deque<std::unique_ptr<Work_item>> pending_;
};

} // namespace Vexa_runtimecore::Common
