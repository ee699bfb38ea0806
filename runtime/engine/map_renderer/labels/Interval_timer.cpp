/*
 * Polls the performance counter and reports when the interval has passed since the last firing.
 */
#include "map_renderer/labels/Interval_timer.h"

#include "map_renderer/display/Performance_counter.h"

namespace Vexa_runtimecore::Map_renderer {

double Interval_timer::seconds_per_tick()
{
    return 1.0 / static_cast<double>(Performance_counter::frequency());
}

double Interval_timer::now() const
{
    return static_cast<double>(Performance_counter::ticks()) * tick_factor;
}

bool Interval_timer::elapsed()
{
    if (!(interval > 0))
        return false;
    const double time = now();
    if (!started) {
        started = true;
        last = time;
        return false;
    }
    if (time - last < interval)
        return false;
    // Restarts from the present time, so lateness is not made up: with an interval of 1, firing at
    // 2.5 makes 3.5 the next.
    last = time;
    return true;
}

} // namespace Vexa_runtimecore::Map_renderer
