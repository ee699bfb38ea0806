/*
 * Keeps the lock as bookkeeping: a multiset of reader thread ids and one writer flag, both guarded
 * by a mutex. Waiters poll, dropping the mutex around each yield so that other threads can change
 * that state. The flag first marks a writer's claim and becomes exclusive ownership once the
 * readers have drained.
 */
#include "common/Read_write_lock.h"

#include "common/Common_exceptions.h"
#include "common/platform_threads.h"
#include "common/report_internal_error.h"

namespace Vexa_runtimecore::Common {

Read_write_lock::~Read_write_lock()
{
    std::lock_guard guard(mutex_);
    if (!readers_.empty() || writer_)
        report_internal_error("Lock is in-place during destruction!");
}

void Read_write_lock::lock_read()
{
    const std::thread::id self = std::this_thread::get_id();
    std::unique_lock guard(mutex_);
    while (writer_ && readers_.find(self) == readers_.end()) {
        guard.unlock();
        cooperative_yield();
        guard.lock();
    }
    readers_.insert(self);
}

void Read_write_lock::lock_write()
{
    std::unique_lock guard(mutex_);
    if (readers_.find(std::this_thread::get_id()) != readers_.end())
        throw Internal_error_exception("Write lock requested by a thread that holds a read lock!");
    while (writer_) {
        guard.unlock();
        cooperative_yield();
        guard.lock();
    }
    // Set before the readers drain, so that new reader threads wait behind this writer instead of
    // starving it.
    writer_ = true;
    while (!readers_.empty()) {
        guard.unlock();
        cooperative_yield();
        guard.lock();
    }
}

void Read_write_lock::unlock()
{
    std::lock_guard guard(mutex_);
    // Readers are checked first: while any remain, a set flag is only a waiting writer's claim and
    // must survive.
    if (!readers_.empty()) {
        const auto hold = readers_.find(std::this_thread::get_id());
        if (hold == readers_.end())
            throw Internal_error_exception("Unlock called by thread that does not own lock!");
        readers_.erase(hold);
        return;
    }
    if (!writer_)
        throw Internal_error_exception("Unlock called with no current locks!");
    writer_ = false;
}

} // namespace Vexa_runtimecore::Common
