/*
 * Tracks read holds per thread and a single writer flag, both guarded by a mutex that is released
 * around each yield. A writer first claims the flag, which keeps new readers out, and then waits
 * for the existing ones to leave. unlock() works out from this state which kind of hold to
 * release.
 */
#include "common/threads/Read_write_lock.h"

#include "common/errors/Common_exceptions.h"
#include "common/errors/report_internal_error.h"
#include "common/threads/platform_threads.h"

#include <algorithm>

namespace Vexa_runtimecore::Common {

Read_write_lock::~Read_write_lock()
{
    std::lock_guard guard(mutex_);
    if (!readers_.empty() || writer_)
        report_internal_error("Lock is in-place during destruction!");
}

// The caller holds mutex_; the iterator is good only until it is released, as other threads may
// grow or shrink the vector.
std::vector<std::pair<std::thread::id, int>>::iterator Read_write_lock::find_reader(std::thread::id thread)
{
    return std::find_if(
        readers_.begin(), readers_.end(), [thread](const auto& entry) { return entry.first == thread; });
}

void Read_write_lock::lock_read()
{
    const std::thread::id self = std::this_thread::get_id();
    std::unique_lock guard(mutex_);
    auto entry = find_reader(self);
    while (writer_ && entry == readers_.end()) {
        guard.unlock();
        cooperative_yield();
        guard.lock();
        // Looked up again because the old iterator may have been invalidated during the yield.
        entry = find_reader(self);
    }
    if (entry != readers_.end())
        ++entry->second;
    else
        readers_.emplace_back(self, 1);
}

void Read_write_lock::lock_write()
{
    std::unique_lock guard(mutex_);
    if (find_reader(std::this_thread::get_id()) != readers_.end())
        throw Internal_error_exception("Write lock requested by a thread that holds a read lock!");
    while (writer_) {
        guard.unlock();
        cooperative_yield();
        guard.lock();
    }
    // Claimed before the readers are gone; otherwise a steady flow of new readers could keep the
    // writer waiting forever.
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
    // Readers present means a writer can at most be waiting, so this must be a read release.
    if (!readers_.empty()) {
        const auto entry = find_reader(std::this_thread::get_id());
        if (entry == readers_.end())
            throw Internal_error_exception("Unlock called by thread that does not own lock!");
        // The entry goes away with its last hold; order is irrelevant, so the back entry fills the
        // gap.
        if (--entry->second == 0) {
            *entry = readers_.back();
            readers_.pop_back();
        }
        return;
    }
    if (!writer_)
        throw Internal_error_exception("Unlock called with no current locks!");
    writer_ = false;
}

bool Read_write_lock::has_writer() const
{
    std::lock_guard guard(mutex_);
    return writer_;
}

} // namespace Vexa_runtimecore::Common
