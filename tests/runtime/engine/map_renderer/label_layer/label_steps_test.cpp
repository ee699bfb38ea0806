// The arithmetic of one label animation step.

#include "map_renderer/label_layer/label_steps.h"

#include "labeling/values/ease.h"

#include <gtest/gtest.h>

namespace label_steps_test {

namespace Mr = Vexa_runtimecore::Map_renderer;

// Ten steps of 20 ms make a duration of 200 ms. The loop takes nine of them, feeding each returned
// elapsed time back in, and the tenth must land on a progress of exactly 1.0.
TEST(label_steps, a_move_of_ten_steps_is_done_once_200_ms_have_passed)
{
    // The start is a tiny positive time rather than zero. Narrowing to float after the first step
    // absorbs it: 20.00000012 becomes 20, so the later sums are exact and 180 + 20 gives 200 /
    // 200.
    const float start = 1.1920929e-07f;
    double accumulated = start;
    for (int step = 1; step < 10; ++step) {
        const Mr::Step_progress progress = Mr::advance_step(accumulated, 20, 10);
        EXPECT_FALSE(progress.done) << step;
        EXPECT_EQ(progress.progress, (accumulated + 20.0) / 200.0);
        accumulated = static_cast<float>(progress.elapsed);
    }
    const Mr::Step_progress last = Mr::advance_step(accumulated, 20, 10);
    EXPECT_TRUE(last.done);
    EXPECT_EQ(last.progress, 1.0);
    // The last two arguments are a start and a change, not a start and an end: 3 + 4.5 is 7.5 at
    // full progress.
    EXPECT_EQ(Mr::ease_in_out(last.progress, 3.0, 4.5), 7.5);
    // No steps: done at once.
    EXPECT_TRUE(Mr::advance_step(start, 0, 0).done);
}

TEST(label_steps, the_ease_is_the_cubic_in_out_over_a_duration_of_one)
{
    for (const double p : { 0.0, 0.1, 0.25, 0.5, 0.7, 1.0 })
        EXPECT_EQ(Mr::ease_in_out(p, 2.0, 6.0), Mr::ease(6, p, 2.0, 6.0, 1.0)) << p;
    // The first half follows 4 p^3: 4 * 0.015625 is 0.0625 at a quarter of the way.
    EXPECT_EQ(Mr::ease_in_out(0.25, 0.0, 1.0), 0.0625);
    EXPECT_EQ(Mr::ease_in_out(0.5, 0.0, 1.0), 0.5);
}

// A fade lasts its steps times 20 ms, so 18 steps take 360 ms. The first row gives 20 / 360 * 255
// = 14.17, cut to 14. In the third row 340 + 19.9999999 must count as 360, or the fade would stop
// at 254.
TEST(label_steps, fades_end_after_their_steps_and_read_an_unknown_start_back_from_the_opacity)
{
    struct Case
    {
        std::uint8_t current;
        float full;
        bool out;
        std::uint32_t steps;
        // Milliseconds already faded. Zero with a part-way opacity means unknown: 64 of 128 over
        // 10 steps reads back as 100 ms, and 100 more reach the full 200.
        std::uint32_t prior;
        double elapsed;
        std::uint8_t opacity;
        std::uint32_t total;
    };
    for (const Case& c : {
             Case { 0, 255, false, 18, 0, 20, 14, 20 },
             // 28.33 cut to 28: the time kept does not lose the third.
             Case { 28, 255, false, 18, 40, 20, 42, 60 },
             Case { 252, 255, false, 18, 340, 19.9999999, 255, 360 },
             Case { 255, 255, true, 2, 0, 20, 128, 20 },
             Case { 128, 255, true, 2, 20, 20, 0, 40 },
             // Turned back half-way out of 128: as long back in.
             Case { 64, 128, false, 10, 0, 100, 128, 200 },
             // No steps: at once.
             Case { 0, 200, false, 0, 0, 0, 200, 0 },
             Case { 200, 200, true, 0, 0, 0, 0, 0 },
             // Nothing to fade to; an "o" outside a byte is held to one.
             Case { 0, 0, false, 18, 0, 20, 0, 0 },
             Case { 0, 1000, false, 1, 0, 20, 255, 20 },
         }) {
        const Mr::Fade_step step = Mr::fade_step(c.current, c.full, c.out, c.steps, c.prior, c.elapsed);
        EXPECT_EQ(step.opacity, c.opacity) << int(c.current) << " " << c.full << " " << c.out;
        EXPECT_EQ(step.elapsed, c.total) << int(c.current) << " " << c.full << " " << c.out;
    }
}

TEST(label_steps, turns_take_the_shorter_arc_and_half_turns_turn_away_from_upside_down)
{
    struct Case
    {
        double from;
        double to;
        // The rotation decides only the direction of a half turn: from 10 to -170, half way is -80
        // without rotation and 100 with a rotation of 90.
        float pass_rotation;
        double half_way;
    };
    for (const Case& c : {
             Case { 10, 50, 0, 30 },
             Case { 170, -170, 0, -180 + 360 },
             Case { -170, 170, 0, -180 + 360 },
             // Half turns: upright on screen below 180 turns negatively.
             Case { 10, -170, 0, -80 },
             Case { -100, 80, 0, -10 },
             // The map's rotation moves where upright is.
             Case { 10, -170, 90, 100 },
         })
        EXPECT_NEAR(Mr::turned_angle(c.from, c.to, 0.5, c.pass_rotation), c.half_way, 1e-9)
            << c.from << " " << c.to << " " << c.pass_rotation;
    // At full progress the angle is the target as given, not an equivalent such as 190, hence the
    // exact comparison.
    EXPECT_EQ(Mr::turned_angle(10, -170, 1.0, 0), -170);
    EXPECT_EQ(Mr::turned_angle(-100, 80, 1.0, 0), 80);
}

} // namespace label_steps_test
