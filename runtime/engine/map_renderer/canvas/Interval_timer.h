#pragma once

namespace Vexa_runtimecore::Map_renderer {

// A repeating interval on the graphics clock (Performance_counter): off while
// its interval is not above 0, started by its first check.
struct Interval_timer
{
    Interval_timer();

    // False when off or just started; true once the interval has elapsed
    // since the last remembered time, which then moves to now.
    bool check();
    void stop() { started = false; }

    double period;
    double last;
    double interval = 0.0;
    bool started = false;
};

} // namespace Vexa_runtimecore::Map_renderer
