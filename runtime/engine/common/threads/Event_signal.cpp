/*
 * Keeps a flag under a mutex and lets threads sleep until it is set; a set() that comes before
 * wait() is remembered.
 */
#include "common/threads/Event_signal.h"

namespace Vexa_runtimecore::Common {

Event_signal::Event_signal(bool auto_reset, bool signalled)
    : auto_reset_(auto_reset)
    , signalled_(signalled)
{ }

void Event_signal::set()
{
    std::lock_guard lock(mutex_);
    signalled_ = true;
    if (auto_reset_)
        changed_.notify_one();
    else
        changed_.notify_all();
}

void Event_signal::wait()
{
    std::unique_lock lock(mutex_);
    // Rechecking the flag covers spurious wake-ups and an event already consumed by another
    // waiter.
    changed_.wait(lock, [this] { return signalled_; });
    if (auto_reset_)
        signalled_ = false;
}

void Event_signal::reset()
{
    std::lock_guard lock(mutex_);
    signalled_ = false;
}

bool Event_signal::is_set() const
{
    std::lock_guard lock(mutex_);
    return signalled_;
}

} // namespace Vexa_runtimecore::Common
