/*
 * Drives the timers with a hand-moved clock of 1000 ticks a second, so now_ms 5000 reads as 5.0
 * seconds. A timer with interval 0 neither starts nor fires; otherwise its first check only starts
 * it, and later checks fire once the interval has passed.
 */
#include "map_renderer/canvas/Interval_timer.h"

#include "map_renderer/canvas/Refresh_timers.h"
#include "map_renderer/display/Performance_counter.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace Interval_timer_test {

using namespace Vexa_runtimecore::Map_renderer;

std::int64_t now_ms = 0;
std::int64_t ticks()
{
    return now_ms;
}

struct Timer_clock : ::testing::Test
{
    void SetUp() override
    {
        now_ms = 5000;
        Performance_counter::set_source(&ticks, 1000);
    }
    void TearDown() override { Performance_counter::reset_source(); }
};

TEST_F(Timer_clock, a_timer_starts_on_its_first_check_and_fires_once_per_interval)
{
    Interval_timer timer;
    EXPECT_DOUBLE_EQ(timer.period, 0.001);
    EXPECT_DOUBLE_EQ(timer.last, 5.0);
    EXPECT_FALSE(timer.check());
    EXPECT_FALSE(timer.started);

    timer.interval = 0.5;
    now_ms = 7000;
    EXPECT_FALSE(timer.check());
    EXPECT_TRUE(timer.started);
    now_ms = 7499;
    EXPECT_FALSE(timer.check());
    now_ms = 7500;
    EXPECT_TRUE(timer.check());
    now_ms = 7900;
    EXPECT_FALSE(timer.check());
    // Stopping forgets the running interval: the check at 9000 starts the timer anew instead of
    // firing, although 1.5 seconds have passed since it last fired, and 9500 completes the next
    // interval.
    timer.stop();
    now_ms = 9000;
    EXPECT_FALSE(timer.check());
    now_ms = 9500;
    EXPECT_TRUE(timer.check());
}

TEST_F(Timer_clock, refresh_timers_start_enabled_and_idle)
{
    Refresh_timers timers;
    EXPECT_TRUE(timers.enabled);
    EXPECT_FALSE(timers.fired);
    EXPECT_FALSE(timers.first.started || timers.second.started);
    EXPECT_EQ(timers.first.interval, 0.0);
}

} // namespace Interval_timer_test
