#pragma once

#include <memory>

namespace Vexa_runtimecore::Geometry {

// A caller's hook into a long computation: a plain callback that receives the
// holder itself, and an owner that keeps whatever the callback reaches alive.
// Either member may be empty. The callback reports progress or throws to
// abandon the work; the exception leaves the computation like any failure.
struct Shared_callback_ref
{
    std::shared_ptr<void> owner;
    void (*callback)(Shared_callback_ref*) = nullptr;

    // Copies source's owner and callback, sharing the owner; a null source
    // clears both.
    void assign(const Shared_callback_ref* source);
};

// The name the operators use for it.
using Progress_tracker = Shared_callback_ref;

// Calls the tracker's callback when there is a tracker with a callback.
inline void report_progress(Progress_tracker* tracker)
{
    if (tracker && tracker->callback)
        tracker->callback(tracker);
}

} // namespace Vexa_runtimecore::Geometry
