/*
 * Turns a view's count and flags, together with two interval timers, into a refresh decision.
 * decide consults timer_a only while count is above 0 and timer_b only while flag_three is set;
 * restart leaves timers that are not started alone.
 */
#include "map_renderer/labels/Refresh_throttle.h"

#include <initializer_list>

namespace Vexa_runtimecore::Map_renderer {

std::int32_t Refresh_throttle::decide(const Refresh_view_state& state, bool direct, bool check_second_flag)
{
    fired = false;
    if (!direct && !state.flag_one && !(check_second_flag && state.flag_two)) {
        if (state.count <= 0) {
            if (!state.flag_three)
                return 0;
            timer_a.started = false;
        } else if (timer_a.elapsed()) {
            return 0;
        }
        if (!state.flag_three)
            timer_b.started = false;
        else if (timer_b.elapsed())
            return 0;
        return 1;
    }
    if (!enabled)
        return 3;
    if (!(timer_a.interval > 0) && !(timer_b.interval > 0) && state.count < 1 && !state.flag_three)
        return 3;
    if (state.count < 1) {
        // Clearing started also takes the timer out of restart until it starts again.
        timer_a.started = false;
    } else if (timer_a.elapsed()) {
        fired = true;
        return 3;
    }
    if (state.flag_three) {
        fired = timer_b.elapsed();
    } else {
        timer_b.started = false;
        fired = false;
    }
    // The || binds before the ?:. Count 2 with neither timer elapsed gives 2; count 0 without
    // flag_three gives 3.
    return fired || (state.count <= 0 && !state.flag_three) ? 3 : 2;
}

void Refresh_throttle::restart()
{
    for (Interval_timer* timer : { &timer_a, &timer_b }) {
        if (timer->started)
            timer->last = timer->now();
    }
}

} // namespace Vexa_runtimecore::Map_renderer
