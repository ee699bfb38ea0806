#pragma once

#include <condition_variable>
#include <mutex>

namespace Vexa_runtimecore::Common {

// A flag that threads wait on. An auto-reset event is consumed by the wait that
// sees it; a manual-reset one stays set until reset().
class Event_signal
{
public:
    explicit Event_signal(bool auto_reset, bool signalled = false);
    Event_signal(const Event_signal&) = delete;
    Event_signal& operator=(const Event_signal&) = delete;

    // Marks the event signalled and wakes one waiter (every waiter of a
    // manual-reset event, since none of them consumes it).
    void set();
    // Blocks until the event is signalled; an auto-reset event is cleared again.
    void wait();
    void reset();
    bool is_set() const;

private:
    const bool auto_reset_;
    bool signalled_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
};

} // namespace Vexa_runtimecore::Common
