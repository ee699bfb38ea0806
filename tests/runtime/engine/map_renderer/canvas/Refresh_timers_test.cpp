#include "map_renderer/canvas/Refresh_timers.h"

#include <gtest/gtest.h>

namespace Refresh_timers_test {

using namespace Vexa_runtimecore::Map_renderer;

// The timers themselves are the labels' interval timers (tested there); a
// canvas layer's pair starts enabled, with both timers off and idle.
TEST(Refresh_timers, start_enabled_and_idle)
{
    Refresh_timers timers;
    EXPECT_TRUE(timers.enabled);
    EXPECT_FALSE(timers.fired);
    EXPECT_FALSE(timers.first.started || timers.second.started);
    EXPECT_EQ(timers.first.interval, 0.0);
    EXPECT_EQ(timers.second.interval, 0.0);
    EXPECT_FALSE(timers.first.elapsed());
}

} // namespace Refresh_timers_test
