#include "map_renderer/tiles/View_change_tracker.h"

#include "map_renderer/display/Display_properties.h"

#include <gtest/gtest.h>

#include <chrono>

namespace View_change_tracker_test {

using namespace Vexa_runtimecore;
using Map_renderer::Display_properties;
using Map_renderer::View_change_tracker;

std::shared_ptr<Display_properties> view(double x, double resolution)
{
    auto display = Display_properties::create(100, 100, 96, 1.0 / 96, { x, 0 }, 1, 0);
    display->set_view({ x, 0 }, { 50, 50 }, false, resolution, 0);
    return display;
}

TEST(View_change_tracker, a_view_settles_once_a_frame_repeats_the_one_before)
{
    View_change_tracker tracker;
    EXPECT_EQ(tracker.decide(*view(0, 1), false), View_change_tracker::changing);
    EXPECT_EQ(tracker.decide(*view(0, 1), false), View_change_tracker::settled);
    EXPECT_EQ(tracker.decide(*view(0, 1), false), View_change_tracker::nothing_to_do);
    // A change of the layer settles again where the view stands.
    EXPECT_EQ(tracker.decide(*view(0, 1), true), View_change_tracker::settled);
    EXPECT_EQ(tracker.decide(*view(10, 1), false), View_change_tracker::changing);
    EXPECT_EQ(tracker.decide(*view(20, 1), false), View_change_tracker::changing);
    EXPECT_EQ(tracker.decide(*view(20, 1), false), View_change_tracker::settled);

    // Animating or, without hold, interacting is still changing.
    auto animating = view(20, 1);
    animating->animation_count = 1;
    EXPECT_EQ(tracker.decide(*animating, false), View_change_tracker::changing);
    auto interacting = view(20, 1);
    interacting->interacting = true;
    EXPECT_EQ(tracker.decide(*interacting, false), View_change_tracker::changing);
    EXPECT_EQ(tracker.decide(*view(20, 1), false), View_change_tracker::settled);
}

TEST(View_change_tracker, with_hold_a_long_gesture_asks_past_its_thresholds)
{
    View_change_tracker tracker;
    tracker.hold = true;
    tracker.scale_threshold = 1.1;
    tracker.pan_threshold = 2;
    tracker.decide(*view(0, 1), false);
    ASSERT_EQ(tracker.decide(*view(0, 1), false), View_change_tracker::settled);
    EXPECT_EQ(tracker.decide(*view(0, 1.05), false), View_change_tracker::changing);
    EXPECT_EQ(tracker.decide(*view(0, 1.1), false), View_change_tracker::request_now);
    // Measured from the view of that request: 2 view widths of 110 units.
    EXPECT_EQ(tracker.decide(*view(200, 1.1), false), View_change_tracker::changing);
    EXPECT_EQ(tracker.decide(*view(230, 1.1), false), View_change_tracker::request_now);
    auto interacting = view(230, 1.1);
    interacting->interacting = true;
    EXPECT_EQ(tracker.decide(*interacting, false), View_change_tracker::settled) << "held still";

    View_change_tracker without_hold;
    without_hold.scale_threshold = 1.1;
    without_hold.decide(*view(0, 1), false);
    without_hold.decide(*view(0, 1), false);
    EXPECT_EQ(without_hold.decide(*view(0, 2), false), View_change_tracker::changing);
}

// Frames of a movement that never rests, until the tracker asks for an image
// or `limit` seconds have passed since `start`; the time since `start`.
std::chrono::duration<double> until_a_request(View_change_tracker& tracker, bool animating, double limit,
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now())
{
    for (int frame = 0;; ++frame) {
        auto display = view(frame, 1);
        display->animation_count = animating ? 1 : 0;
        display->interacting = !animating;
        // Read after the answer: a thread put aside between the two must not
        // make the request look earlier than the tracker's own clock saw it.
        const bool requested = tracker.decide(*display, false) == View_change_tracker::request_now;
        const auto spent = std::chrono::steady_clock::now() - start;
        if (requested || spent > std::chrono::duration<double>(limit))
            return spent;
    }
}

TEST(View_change_tracker, a_long_movement_asks_once_each_interval)
{
    for (const bool animating : { true, false }) {
        SCOPED_TRACE(animating ? "animation" : "by hand");
        View_change_tracker tracker;
        (animating ? tracker.animation_interval : tracker.interaction_interval).interval = 0.02;
        // The other movement's interval is long: only this one's clock asks.
        (animating ? tracker.interaction_interval : tracker.animation_interval).interval = 3600;
        const auto start = std::chrono::steady_clock::now();
        const double first = until_a_request(tracker, animating, 60, start).count();
        EXPECT_GE(first, 0.02);
        EXPECT_LT(first, 60);
        const double second = until_a_request(tracker, animating, 60, start).count();
        EXPECT_GE(second, 0.04) << "the clock starts over at each request";
        EXPECT_LT(second, 60);
        // A rest starts the next movement's clock afresh.
        tracker.decide(*view(-1, 1), false);
        tracker.decide(*view(-1, 1), false);
        auto moving = view(-2, 1);
        moving->animation_count = animating ? 1 : 0;
        moving->interacting = !animating;
        EXPECT_EQ(tracker.decide(*moving, false), View_change_tracker::changing);
    }
}

TEST(View_change_tracker, without_intervals_a_movement_asks_for_nothing_until_it_ends)
{
    View_change_tracker tracker;
    EXPECT_GE(until_a_request(tracker, true, 0.05).count(), 0.05);
    EXPECT_GE(until_a_request(tracker, false, 0.05).count(), 0.05);
    tracker.decide(*view(-1, 1), false);
    EXPECT_EQ(tracker.decide(*view(-1, 1), false), View_change_tracker::settled);
}

} // namespace View_change_tracker_test
