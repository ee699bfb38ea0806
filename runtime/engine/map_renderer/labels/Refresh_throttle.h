#pragma once

#include "map_renderer/labels/Interval_timer.h"

#include <cstdint>

namespace Vexa_runtimecore::Map_renderer {

// What a layer's view tells its refresh throttle; the layers give the
// members their meaning.
struct Refresh_view_state
{
    std::int32_t count = 0;
    bool flag_one = false;
    bool flag_two = false;
    bool flag_three = false;
};

// Throttles a layer's refreshes with two interval timers.
struct Refresh_throttle
{
    Interval_timer timer_a;
    Interval_timer timer_b;
    // The last decision found a timer elapsed.
    bool fired = false;
    bool enabled = false;

    // 0 or 1 without a refresh (indirect requests), 2 keep a refresh pending,
    // 3 refresh at once.
    std::int32_t decide(const Refresh_view_state& state, bool direct, bool check_second_flag);
    // Every started timer starts over from now.
    void restart();
};

} // namespace Vexa_runtimecore::Map_renderer
