/*
 * Runs animations through the manager on a clock that moves only when a test moves it. An added
 * animation waits in its channel; a step reads the clock, starts what is due, advances what runs
 * and reports to the callback. What happens to an animation already in the channel depends on the
 * policy of the one being added, so many tests first step once to get a running animation and then
 * add the second. Events and step values are collected by a recorder, which lets a test check
 * their order as well as the final state.
 */
#include "map_renderer/map/Animation_manager.h"

#include "manual_clock.h"
#include "map_renderer/map/Basic_animation.h"
#include "map_renderer/map/Point_animation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace Animation_manager_test {

using namespace Map_fixtures;
using namespace Vexa_runtimecore::Map_renderer;

// Writes "started name", "finished name" (with "interrupted") and the value
// of every step.
class Recorder : public Animation::Animation_callback
{
public:
    explicit Recorder(std::string name)
        : name(std::move(name))
    { }
    // The cast is unchecked, so this callback may be set on a Basic_animation or a class derived
    // from it, but not on a Point_animation.
    void on_step(Animation& animation) override { values.push_back(static_cast<Basic_animation&>(animation).current); }
    void on_started(Animation&) override { events.push_back("started " + name); }
    void on_finished(Animation& animation) override
    {
        // The interrupted state is read during the callback, so the manager must have set it
        // before reporting the end.
        events.push_back("finished " + name + (animation.interrupted() ? " interrupted" : ""));
    }
    std::string name;
    std::vector<std::string> events;
    std::vector<double> values;
};

// Builds a linear animation from 0 to the given end. The channel is left at its default, the
// channel 0 the tests ask about, so animations made here compete with each other unless a test
// moves them.
std::shared_ptr<Basic_animation> animation(
    const std::shared_ptr<Recorder>& recorder, double end, std::int32_t policy = 0, float duration = 0.25f)
{
    auto made = std::make_shared<Basic_animation>();
    made->start = 0;
    made->end = end;
    made->set_easing(0);
    made->set_duration(duration);
    made->set_policy(policy);
    made->set_callback(recorder);
    return made;
}

struct Manager_test : testing::Test
{
    // Declared before the manager so that the clock is in place when the manager is built and
    // outlives it.
    Manual_clock clock;
    Animation_manager manager;
};

// The first step only starts the animation at its start value; time counts from there. Half of the
// 0.25 s gives 50, and the value before the step is kept as previous.
TEST_F(Manager_test, a_basic_animation_runs_to_exactly_its_end)
{
    const auto recorder = std::make_shared<Recorder>("a");
    const auto a = animation(recorder, 100);
    EXPECT_FALSE(manager.is_animating(0));
    manager.add(a);
    EXPECT_TRUE(manager.is_animating(0));
    manager.step();
    EXPECT_EQ(a->current, 0);
    clock.advance_seconds(0.125);
    manager.step();
    EXPECT_DOUBLE_EQ(a->current, 50);
    EXPECT_DOUBLE_EQ(a->previous, 0);
    clock.advance_seconds(0.125);
    manager.step();
    // Elapsed time equal to the duration does not end it yet; the end takes a step beyond 0.25 s,
    // here one millisecond later.
    EXPECT_FALSE(a->finished());
    clock.advance_seconds(0.001);
    manager.step();
    EXPECT_EQ(a->current, 100);
    EXPECT_TRUE(a->finished());
    EXPECT_FALSE(a->interrupted());
    EXPECT_EQ(recorder->events, (std::vector<std::string> { "started a", "finished a" }));
    EXPECT_FALSE(manager.is_animating(0));
    manager.step();
    // Four steps reported a value, the finishing one included. The fifth, after the end, adds
    // nothing.
    EXPECT_EQ(recorder->values.size(), 4u);
}

TEST_F(Manager_test, a_delay_is_armed_by_the_first_step)
{
    const auto recorder = std::make_shared<Recorder>("a");
    const auto a = animation(recorder, 100);
    a->set_delay(0.5f);
    clock.advance_seconds(3);
    manager.add(a);
    clock.advance_seconds(1);
    manager.step();
    EXPECT_FALSE(a->started());
    clock.advance_seconds(0.4);
    manager.step();
    EXPECT_FALSE(a->started());
    clock.advance_seconds(0.1);
    manager.step();
    EXPECT_TRUE(a->started());
    EXPECT_EQ(a->current, 0);
}

// Zero, negative and NaN durations start, reach the end value and finish within one step, without
// the clock moving. NaN is the case to watch: it compares false with everything, so a plain test
// of elapsed time against the duration would not end it.
TEST_F(Manager_test, durations_that_are_no_time_end_at_the_first_step)
{
    for (const float duration : { 0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN() }) {
        const auto recorder = std::make_shared<Recorder>("a");
        const auto a = animation(recorder, 100, 0, duration);
        manager.add(a);
        manager.step();
        EXPECT_EQ(a->current, 100) << duration;
        EXPECT_EQ(recorder->events, (std::vector<std::string> { "started a", "finished a" })) << duration;
    }
}

// Both animations share a recorder, so one list shows the order. Adding the replacement interrupts
// the running animation at once, without a step, but the replacement itself waits for the next
// step to start.
TEST_F(Manager_test, replace_ends_the_running_one_first)
{
    const auto recorder = std::make_shared<Recorder>("ab");
    const auto a = animation(recorder, 100);
    manager.add(a);
    manager.step();
    const auto b = animation(recorder, 50, Animation::policy_replace);
    manager.add(b);
    EXPECT_EQ(recorder->events, (std::vector<std::string> { "started ab", "finished ab interrupted" }));
    EXPECT_TRUE(a->interrupted());
    manager.step();
    EXPECT_TRUE(b->started());
}

// Unlike a replacement, adding leaves the running animation alone. The next step interrupts it and
// hands it to the new one as its predecessor, and only the step after that starts the new one.
TEST_F(Manager_test, take_over_ends_the_running_one_at_the_next_step)
{
    const auto first = std::make_shared<Recorder>("a");
    const auto second = std::make_shared<Recorder>("b");
    const auto a = animation(first, 100);
    const auto b = animation(second, 50, Animation::policy_take_over);
    manager.add(a);
    manager.step();
    manager.add(b);
    EXPECT_FALSE(a->finished());
    clock.advance_seconds(0.1);
    manager.step();
    EXPECT_EQ(first->events, (std::vector<std::string> { "started a", "finished a interrupted" }));
    EXPECT_EQ(b->predecessor(), a);
    EXPECT_FALSE(b->started());
    manager.step();
    EXPECT_TRUE(b->started());
}

// Only animations still waiting are dropped. The running one finishes first, 0.3 s being past its
// 0.25 s, and the following step starts the newest one directly.
TEST_F(Manager_test, supersede_drops_the_waiting_ones_and_keeps_the_running_one)
{
    const auto recorder = std::make_shared<Recorder>("x");
    const auto a = animation(recorder, 100);
    const auto waiting_1 = animation(recorder, 1);
    const auto waiting_2 = animation(recorder, 2);
    const auto d = animation(recorder, 3, Animation::policy_supersede);
    manager.add(a);
    manager.step();
    manager.add(waiting_1);
    manager.add(waiting_2);
    manager.add(d);
    clock.advance_seconds(0.3);
    manager.step();
    manager.step();
    EXPECT_TRUE(a->finished());
    EXPECT_TRUE(d->started());
    EXPECT_FALSE(waiting_1->started());
    EXPECT_FALSE(waiting_2->started());
}

// The added animation is only a carrier: the running one takes over its end, duration and easing,
// and the carrier reports no event of its own.
TEST_F(Manager_test, retarget_moves_the_running_one_to_the_new_end)
{
    const auto recorder = std::make_shared<Recorder>("a");
    const auto other = std::make_shared<Recorder>("r");
    const auto a = animation(recorder, 100, 0, 1);
    manager.add(a);
    manager.step();
    clock.advance_seconds(0.5);
    manager.step();
    ASSERT_DOUBLE_EQ(a->current, 50);
    const auto r = animation(other, 200, Animation::policy_retarget, 2);
    r->set_easing(1);
    manager.add(r);
    EXPECT_EQ(a->duration(), 2);
    EXPECT_EQ(a->easing(), 1);
    manager.step();
    // The value must not jump. The running animation now starts from 50 with its time at zero, so
    // 1 s of the new 2 s gives 50 + 150 * 0.25 = 87.5.
    EXPECT_DOUBLE_EQ(a->current, 50);
    clock.advance_seconds(1);
    manager.step();
    // Quadratic in, half way: a quarter of the change.
    EXPECT_DOUBLE_EQ(a->current, 50 + 150 * 0.25);
    EXPECT_TRUE(other->events.empty());
    clock.advance_seconds(1.1);
    manager.step();
    EXPECT_EQ(a->current, 200);
    EXPECT_FALSE(manager.is_animating(0));
}

// Its release asks the manager again: under the manager's lock it would
// never return.
class Releasing_animation : public Basic_animation
{
public:
    explicit Releasing_animation(Animation_manager& manager)
        : manager(manager)
    { }
    // False is expected for a second reason: by the time of its release the animation must already
    // be out of its channel.
    ~Releasing_animation() override { EXPECT_FALSE(manager.is_animating(7)); }
    Animation_manager& manager;
};

// Covers both ways out of the manager: stopped by channel, and finished by running past its 0.1 s.
TEST_F(Manager_test, animations_are_released_after_the_lock)
{
    for (int way = 0; way < 2; ++way) {
        auto released = std::make_shared<Releasing_animation>(manager);
        released->set_channel(7);
        released->set_duration(0.1f);
        released->start = 0;
        released->end = 1;
        // Moved in, so the manager holds the last reference and the destructor runs inside stop or
        // step. A copy kept here would put the release off to the end of the loop body and test
        // nothing.
        manager.add(std::move(released));
        manager.step();
        if (way == 0) {
            manager.stop(7);
        } else {
            clock.advance_seconds(0.2);
            manager.step();
        }
        EXPECT_FALSE(manager.is_animating(7));
    }
}

// The coordinates run in opposite directions: after a quarter of the second x is 25, and y has
// gone down from 10 by a quarter of 20, to 5.
TEST_F(Manager_test, point_animations_ease_both_coordinates)
{
    auto point = std::make_shared<Point_animation>();
    point->start = { 0, 10 };
    point->end = { 100, -10 };
    point->set_easing(0);
    point->set_duration(1);
    manager.add(point);
    manager.step();
    clock.advance_seconds(0.25);
    manager.step();
    EXPECT_DOUBLE_EQ(point->current.x, 25);
    EXPECT_DOUBLE_EQ(point->current.y, 5);
    EXPECT_DOUBLE_EQ(point->previous.x, 0);
}

} // namespace Animation_manager_test
