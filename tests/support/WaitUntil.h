#pragma once

#include <functional>

namespace test_support {

// Serves this thread's events until the condition holds; false once limit_ms
// pass without, times the build's TALLYFORM_TEST_TIME_FACTOR (the thread
// sanitizer's slows everything down). `step`, when given, runs before each
// wait (an engine pulse that no event brings).
//
// Between looks it sleeps until an event comes, or a 5 ms tick: a fixed
// sleep after each pass looked a thousand times a second and still kept a
// processor busy, and the tick sees soon enough what another thread changes
// without an event to this one.
bool wait_until(const std::function<bool()>& condition, int limit_ms = 60000, const std::function<void()>& step = {});

// The same with a step, for a minute.
inline bool wait_until(const std::function<bool()>& condition, const std::function<void()>& step)
{
    return wait_until(condition, 60000, step);
}

} // namespace test_support
