/*
 * Passes queued work to a base scheduler and counts what is in flight. schedule() queues an item
 * and start_work() hands items over up to the limit; each finished item calls start_work() again
 * from the trampoline, so a freed slot is refilled at once. The methods share the queue, count and
 * base under lock_. After shutdown(), rearm() must come before more work is scheduled.
 */
#include "common/threads/Constrained_scheduler.h"

#include "common/errors/Common_exceptions.h"
#include "common/errors/report_internal_error.h"
#include "common/threads/platform_threads.h"

#include <exception>
#include <string>
#include <utility>

namespace Vexa_runtimecore::Common {

Constrained_scheduler::Constrained_scheduler(std::shared_ptr<pplx::scheduler_interface> base, int limit)
    : base_(std::move(base))
    , limit_(limit)
{ }

Constrained_scheduler::~Constrained_scheduler()
{
    shutdown();
}

void Constrained_scheduler::schedule(pplx::TaskProc_t proc, void* param)
{
    std::lock_guard guard(lock_);
    if (!base_)
        throw Null_ptr_exception("Base scheduler is null");
    pending_.push_back(std::make_unique<Work_item>(Work_item { this, proc, param }));
    start_work();
}

void Constrained_scheduler::start_work()
{
    // With limit 2, one item running and three pending, one is started and two stay; while
    // draining, all three are started.
    while (!pending_.empty() && (draining_ || running_ < limit_)) {
        std::unique_ptr<Work_item> item = std::move(pending_.front());
        pending_.pop_front();
        ++running_;
        base_->schedule(&Constrained_scheduler::trampoline, item.get());
        item.release(); // the trampoline owns it now
    }
}

void Constrained_scheduler::trampoline(void* raw_item)
{
    std::unique_ptr<Work_item> item(static_cast<Work_item*>(raw_item));
    // Nothing may leave a pool thread.
    try {
        item->proc(item->param);
    } catch (const std::exception& failure) {
        report_internal_error(std::string("Scheduled work failed: ") + failure.what());
    } catch (...) {
        report_internal_error("Scheduled work failed");
    }
    Constrained_scheduler& owner = *item->owner;
    std::lock_guard guard(owner.lock_);
    // Lowered before start_work() so that the freed slot counts; at limit 1 nothing would be
    // started otherwise.
    --owner.running_;
    try {
        owner.start_work();
    } catch (...) {
        report_internal_error("Scheduled work could not be started");
    }
}

void Constrained_scheduler::shutdown()
{
    std::unique_lock guard(lock_);
    if (!base_)
        return;
    draining_ = true;
    start_work();
    while (running_ != 0 || !pending_.empty()) {
        // The trampoline needs the lock to lower running_, so waiting with it held would never
        // end.
        guard.unlock();
        cooperative_wait();
        guard.lock();
        start_work();
    }
    // The move leaves base_ null, which makes later schedule() calls throw and a second shutdown()
    // return at once.
    std::shared_ptr<pplx::scheduler_interface> base = std::move(base_);
    draining_ = false;
    guard.unlock();
    // The base is dropped outside the lock: its destructor may wait for its threads.
    base.reset();
}

void Constrained_scheduler::rearm(std::shared_ptr<pplx::scheduler_interface> base, int limit)
{
    std::lock_guard guard(lock_);
    base_ = std::move(base);
    limit_ = limit;
    // Relies on shutdown() having finished, as items still running would lower the new count.
    running_ = 0;
}

int Constrained_scheduler::limit() const
{
    std::lock_guard guard(lock_);
    return limit_;
}

int Constrained_scheduler::running() const
{
    std::lock_guard guard(lock_);
    return running_;
}

} // namespace Vexa_runtimecore::Common
