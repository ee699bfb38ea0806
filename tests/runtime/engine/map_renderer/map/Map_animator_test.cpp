/*
 * Drives the animator step by step and checks the view at known moments. A call asks for an
 * animation, the next pulse starts its time, and pulse_after then moves the manual clock and
 * pulses again, so halfway values can be worked out by hand. Curve 0 is linear in these tests.
 * Waits of 0.5 s and then 0.6 s run past a duration of 1 s, so they also show that the end value
 * is not overshot.
 */
#include "map_renderer/map/Map_animator.h"

#include "fixture_drawables.h"
#include "manual_clock.h"
#include "map_renderer/map/Animation_manager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace Map_animator_test {

using namespace Map_fixtures;

// A 100 × 100 map over ±1000 m (resolution 20) pulsed by hand on a manual
// clock.
struct Animated_map : testing::Test
{
    void SetUp() override
    {
        base->carry(3857, { -1000, -1000, 1000, 1000 });
        map->add_layer(base);
        map->set_size(100, 100);
        map->graphics_ready();
        ASSERT_TRUE(map->pulse());
        ASSERT_DOUBLE_EQ(map->resolution(), 20);
    }
    // Moves the clock, then pulses.
    void pulse_after(double seconds)
    {
        clock.advance_seconds(seconds);
        map->pulse();
    }
    Geometry::Point_2D centre() const
    {
        Geometry::Point_2D c;
        map->center(c.x, c.y);
        return c;
    }

    // Members are destroyed in reverse order, so the clock and the owner outlive this fixture's
    // hold on the map. animator is initialised from map and has to stay below it.
    Manual_clock clock;
    std::shared_ptr<Owner_callbacks> owner = std::make_shared<Owner_callbacks>();
    std::shared_ptr<Map> map = owned_map(owner);
    std::shared_ptr<Call_log> log = std::make_shared<Call_log>();
    std::shared_ptr<Recording_layer> base = std::make_shared<Recording_layer>("base", log);
    Map_animator& animator = *map->animator();
};

// 350 degrees is taken as -10, so the way from 10 is 20 degrees down and halfway is 0. -190 is
// taken as 170, so halfway from 0 is 85. The rotation is reported in that signed form.
TEST_F(Animated_map, rotations_take_the_shorter_way)
{
    map->set_rotation(10);
    animator.rotate_to(350, 1, 0);
    map->pulse();
    pulse_after(0.5);
    EXPECT_NEAR(map->rotation(), 0, 1e-9);
    pulse_after(0.6);
    EXPECT_NEAR(map->rotation(), -10, 1e-9);

    map->set_rotation(0);
    animator.rotate_to(-190, 1, 0);
    map->pulse();
    pulse_after(0.5);
    EXPECT_NEAR(map->rotation(), 85, 1e-9);
    pulse_after(0.6);
    EXPECT_NEAR(map->rotation(), 170, 1e-9);
}

TEST_F(Animated_map, zoom_by_a_factor_stops_at_the_minimum_resolution)
{
    EXPECT_FALSE(map->is_animating());
    animator.zoom_by(2, 50, 50, 0.25f, 0);
    map->pulse();
    EXPECT_TRUE(map->is_animating());
    pulse_after(0.3);
    EXPECT_NEAR(map->resolution(), 10, 1e-9);
    EXPECT_FALSE(map->is_animating());

    // Puts the smallest resolution at 0.8 of the current 10, which is 8. Zooming by 2 would lead
    // to 5 and must stop at 8.
    map->set_max_scale(map->scale() * 0.8);
    const double minimum = map->min_resolution();
    ASSERT_NEAR(minimum, 8, 1e-6);
    animator.zoom_by(2, 50, 50, 0.25f, 0);
    map->pulse();
    pulse_after(0.3);
    EXPECT_NEAR(map->resolution(), minimum, 1e-6);
}

TEST_F(Animated_map, a_second_zoom_to_resolution_replaces_the_first)
{
    animator.zoom_to_resolution(5, { 0, 0 }, 1, 0);
    map->pulse();
    pulse_after(0.5);
    EXPECT_NEAR(map->resolution(), 12.5, 1e-9);
    animator.zoom_to_resolution(40, { 0, 0 }, 1, 0);
    map->pulse();
    pulse_after(0.5);
    // The second zoom starts from 12.5, not from 20: 27.5 remain to 40, and half of that gives
    // 26.25.
    EXPECT_NEAR(map->resolution(), 12.5 + 27.5 / 2, 1e-9);
    pulse_after(0.6);
    EXPECT_NEAR(map->resolution(), 40, 1e-9);
    EXPECT_FALSE(map->is_animating());
}

TEST_F(Animated_map, a_second_pan_to_takes_over_from_where_the_centre_is)
{
    animator.pan_to({ 400, 0 }, 1, 0);
    map->pulse();
    pulse_after(0.5);
    EXPECT_NEAR(centre().x, 200, 1e-6);
    animator.pan_to({ 0, 400 }, 1, 0);
    // This pulse ends the first centring, the next starts the second.
    map->pulse();
    EXPECT_TRUE(animator.is_panning());
    map->pulse();
    pulse_after(0.5);
    // The second centring runs from (200, 0) to (0, 400), so halfway is (100, 200).
    EXPECT_NEAR(centre().x, 100, 1e-6);
    EXPECT_NEAR(centre().y, 200, 1e-6);
    pulse_after(0.6);
    EXPECT_NEAR(centre().x, 0, 1e-6);
    EXPECT_NEAR(centre().y, 400, 1e-6);
    EXPECT_FALSE(animator.is_panning());
    EXPECT_FALSE(map->is_animating());
}

TEST_F(Animated_map, cancel_pan_stops_the_centring_of_a_zoom_to_scale_only)
{
    const double scale = map->scale();
    animator.zoom_to_scale(scale / 2, { 400, 400 }, 1, 0);
    map->pulse();
    pulse_after(0.5);
    // Only the move of the centre is dropped: it stays at half of 400 while the scale runs on to
    // its target.
    animator.cancel_pan();
    const auto stopped = centre();
    EXPECT_NEAR(stopped.x, 200, 1e-6);
    pulse_after(0.6);
    EXPECT_NEAR(map->scale(), scale / 2, scale * 1e-9);
    EXPECT_NEAR(centre().x, stopped.x, 1e-6);
    EXPECT_NEAR(centre().y, stopped.y, 1e-6);
}

TEST_F(Animated_map, a_fling_pans_for_half_a_second_along_sine_out)
{
    const auto before = centre();
    animator.fling(10, 0);
    map->pulse();
    pulse_after(0.25);
    const double part = std::abs(centre().x - before.x);
    pulse_after(0.3);
    const double whole = std::abs(centre().x - before.x);
    // 10 pixels at resolution 20 make 200 m. Halfway through the half second, sine out has covered
    // sin(π / 4) of it, about 0.707 or 141 m.
    EXPECT_NEAR(whole, 10 * 20, 1e-6);
    EXPECT_NEAR(part / whole, std::sin(std::acos(-1.0) / 4), 1e-6);
    EXPECT_FALSE(animator.is_panning());
}

TEST_F(Animated_map, targets_and_curves_that_are_no_numbers_leave_the_view)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const auto before = centre();
    // Neither request may touch the view: a NaN that got in would spread to later values computed
    // from it.
    animator.zoom_to_resolution(nan, { nan, nan }, 0.25f, 0);
    animator.rotate_to(30, 0.25f, 99);
    map->pulse();
    pulse_after(0.3);
    EXPECT_DOUBLE_EQ(map->resolution(), 20);
    EXPECT_EQ(map->rotation(), 0);
    EXPECT_DOUBLE_EQ(centre().x, before.x);
    EXPECT_FALSE(map->is_animating());
}

// The test holds the animator and steps its manager directly, since no map is left to pulse.
// Animations begun before the reset and those asked for after it must both come to nothing; the 2
// s jump runs past their durations of 1 s.
TEST(Map_animator, callbacks_after_the_map_is_gone_do_nothing)
{
    Manual_clock clock;
    auto map = Map::create(nullptr, nullptr, 96, 72, false, nullptr, 0);
    const auto animator = map->animator();
    animator->pan_to({ 10, 10 }, 1, 0);
    animator->zoom_by(2, 0, 0, 1, 0);
    animator->manager()->step();
    map.reset();
    clock.advance_seconds(0.5);
    animator->manager()->step();
    animator->pan_by(5, 5, 1, 0);
    animator->rotate_to(45, 1, 0);
    animator->manager()->step();
    clock.advance_seconds(2);
    animator->manager()->step();
    EXPECT_FALSE(animator->is_panning());
}

} // namespace Map_animator_test
