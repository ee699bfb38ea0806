#pragma once

namespace Vexa_runtimecore::Map_renderer {

// A period on the graphics stack's clock (Performance_counter): elapsed
// answers true once per interval, never on the call that starts it.
struct Interval_timer
{
    // Time units per tick of the clock; seconds by default.
    double tick_factor = seconds_per_tick();
    // Time of the last start or firing, in those units.
    double last = 0;
    // 0 or less disables the timer.
    double interval = 0;
    bool started = false;

    bool elapsed();
    // The clock's time in this timer's units.
    double now() const;

    static double seconds_per_tick();
};

} // namespace Vexa_runtimecore::Map_renderer
