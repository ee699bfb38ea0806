/*
 * Turns clock ticks into seconds and reports when an interval has passed since the last remembered
 * time.
 */
#include "map_renderer/canvas/Interval_timer.h"

#include "map_renderer/display/Performance_counter.h"

namespace Vexa_runtimecore::Map_renderer {

Interval_timer::Interval_timer()
    : period(1.0 / static_cast<double>(Performance_counter::frequency()))
    , last(static_cast<double>(Performance_counter::ticks()) * period)
{ }

bool Interval_timer::check()
{
    if (!(interval > 0.0))
        return false;
    const double now = static_cast<double>(Performance_counter::ticks()) * period;
    if (!started) {
        started = true;
        last = now;
        return false;
    }
    if (now - last < interval)
        return false;
    // Late checks do not catch up: with interval 1 and last 10, a check at 13.5 answers true once,
    // the next not before 14.5.
    last = now;
    return true;
}

} // namespace Vexa_runtimecore::Map_renderer
