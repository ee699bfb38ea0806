/*
 * Moves a replaced clock by hand and checks the opacity of a Fade after each step. A fade is set
 * up with reset, begun with start and advanced by update, and it holds a timer only while its ramp
 * runs.
 */
#include "map_renderer/tiles/Fade.h"

#include "map_renderer/display/Performance_counter.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>

namespace Fade_test {

using namespace Vexa_runtimecore::Map_renderer;

// The clock the fades read, in milliseconds, moved by the tests alone.
std::atomic<std::int64_t> now_ms { 0 };
std::int64_t test_ticks()
{
    return now_ms.load();
}

// At 1000 ticks per second one tick is a millisecond. The source is global to Performance_counter,
// so TearDown puts it back for other tests.
struct Fade_clock : ::testing::Test
{
    void SetUp() override
    {
        now_ms = 1000;
        Performance_counter::set_source(&test_ticks, 1000);
    }
    void TearDown() override { Performance_counter::reset_source(); }
};

TEST_F(Fade_clock, a_fade_in_from_0_reaches_half_at_half_time_and_ends_at_exactly_1)
{
    Fade fade;
    fade.reset(0.0f, 0.25);
    fade.start();
    EXPECT_EQ(fade.opacity(), 0.0f);
    ASSERT_NE(fade.timer(), nullptr);
    now_ms += 125;
    fade.update();
    EXPECT_FLOAT_EQ(fade.opacity(), 0.5f);
    EXPECT_NE(fade.timer(), nullptr);
    // Now 325 ms of a 250 ms ramp have passed; the opacity stops at 1 and the timer is released.
    now_ms += 200;
    fade.update();
    EXPECT_EQ(fade.opacity(), 1.0f);
    EXPECT_EQ(fade.timer(), nullptr);
    now_ms += 1000;
    fade.update();
    EXPECT_EQ(fade.opacity(), 1.0f);
}

// The duration is for a full ramp from 0 to 1. From 0.5 only (1 - 0.5) * 1.0 s = 0.5 s remains.
TEST_F(Fade_clock, the_start_opacity_shortens_the_ramp)
{
    Fade fade;
    fade.reset(0.5f, 1.0);
    fade.start();
    EXPECT_EQ(fade.opacity(), 0.5f);
    now_ms += 250; // half of the 0.5 s ramp that is left
    fade.update();
    EXPECT_FLOAT_EQ(fade.opacity(), 0.75f);
    now_ms += 250;
    fade.update();
    EXPECT_EQ(fade.opacity(), 1.0f);
    EXPECT_EQ(fade.timer(), nullptr);
}

TEST_F(Fade_clock, no_ramp_ends_at_once)
{
    struct Case
    {
        float start_opacity;
        double duration;
    };
    // A start of 7 is clamped to 1, which leaves nothing to ramp, just as a duration of zero or
    // less does.
    for (const Case c : { Case { 1.0f, 0.25 }, Case { 0.0f, -1.0 }, Case { 0.0f, 0.0 }, Case { 7.0f, 0.25 } }) {
        SCOPED_TRACE(c.start_opacity);
        Fade fade;
        fade.reset(c.start_opacity, c.duration);
        fade.start();
        EXPECT_EQ(fade.opacity(), 1.0f);
        EXPECT_EQ(fade.timer(), nullptr);
    }
}

TEST_F(Fade_clock, start_opacities_are_clamped)
{
    Fade fade;
    fade.reset(-3.0f, 0.25);
    fade.start();
    EXPECT_EQ(fade.opacity(), 0.0f);
    now_ms += 125;
    fade.update();
    EXPECT_FLOAT_EQ(fade.opacity(), 0.5f);
}

// NaN marks a fade that has not started; update leaves it alone, and reset returns to it.
TEST_F(Fade_clock, a_fade_never_started_stays_nan_and_reset_stops_a_running_one)
{
    Fade fade;
    EXPECT_TRUE(std::isnan(fade.opacity()));
    fade.reset(0.0f, 0.25);
    now_ms += 100;
    fade.update();
    EXPECT_TRUE(std::isnan(fade.opacity()));
    fade.start();
    fade.reset(0.0f, 0.25);
    EXPECT_EQ(fade.timer(), nullptr);
    EXPECT_TRUE(std::isnan(fade.opacity()));
    EXPECT_EQ(fade.direction(), 0);
}

} // namespace Fade_test
