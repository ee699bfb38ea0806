/*
 * Checks how long the pulse loop sleeps, what an idle thread does, and how a map starts and ends
 * its loop across threads. The pacing test drives the graphics clock by hand, while the
 * self-pulsing tests run a real loop. Pulses land on another thread there, so the tests poll the
 * owner's atomic draw count with `eventually` before they go on.
 */
#include "map_renderer/map/Pulse_thread.h"

#include "fixture_drawables.h"
#include "manual_clock.h"
#include "map_renderer/display/Performance_counter.h"
#include "map_renderer/map/Timer.h"

#include "support/eventually.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace Pulse_thread_test {

using test_support::eventually;

using namespace Map_fixtures;
using namespace std::chrono_literals;

TEST(Pulse_thread, the_next_pulse_waits_for_what_is_left_of_16_ms)
{
    Manual_clock clock;
    // A pulse of 0.005 s leaves 11 ms to sleep. One of 0.0159 s leaves 0.1 ms and still sleeps a
    // whole 1, and one past 16 ms gives 0 instead of wrapping below zero in the unsigned result.
    const struct
    {
        double pulse_seconds;
        std::uint32_t sleep;
    } cases[] = { { 0.020, 0 }, { 0.005, 11 }, { 0.016, 0 }, { 0.0159, 1 }, { 0, 16 } };
    for (const auto& c : cases) {
        // Read anew for each case, since the clock runs on from one case to the next.
        const double start = Performance_counter::seconds();
        clock.advance_seconds(c.pulse_seconds);
        EXPECT_EQ(Map::Pulse_thread::sleep_after(start, Performance_counter::seconds()), c.sleep) << c.pulse_seconds;
    }
    Timer timer;
    clock.advance_seconds(0.25);
    EXPECT_DOUBLE_EQ(timer.elapsed_seconds(), 0.25);
    timer.restart();
    EXPECT_DOUBLE_EQ(timer.elapsed_seconds(), 0);
}

TEST(Pulse_thread, an_idle_or_stopped_thread_neither_waits_nor_pulses)
{
    const auto owner = std::make_shared<Owner_callbacks>();
    const auto map = Map::create(owner, owner, 96, 72, true, owner, 0);
    ASSERT_TRUE(map);
    Map::Pulse_thread thread(*map);
    EXPECT_TRUE(thread.is_idle());
    // Neither call may block on a loop that never ran, and the start after the stop must leave the
    // thread idle.
    thread.pause();
    thread.stop();
    thread.start();
    EXPECT_TRUE(thread.is_idle());
    // The map's own thread was never started: releasing pauses nothing and
    // destroying the map returns at once.
    map->release_graphics(false);
    EXPECT_EQ(owner->draw_requests, 0);
}

// A map with its own pulse thread and a base layer, graphics ready.
struct Self_pulsing_map
{
    // The members below are built before this body runs, in declared order: the owner before the
    // map that takes it, the log before the layer that writes to it.
    Self_pulsing_map()
    {
        base->carry(3857, { -1000, -750, 1000, 750 });
        map->add_layer(base);
        map->set_size(64, 48);
    }
    std::shared_ptr<Owner_callbacks> owner = std::make_shared<Owner_callbacks>();
    std::shared_ptr<Map> map = Map::create(owner, owner, 96, 72, true, owner, 0);
    std::shared_ptr<Call_log> log = std::make_shared<Call_log>();
    std::shared_ptr<Recording_layer> base = std::make_shared<Recording_layer>("base", log);
};

TEST(Pulse_thread, the_map_pulses_itself_while_its_graphics_are_ready)
{
    Self_pulsing_map m;
    m.map->graphics_ready();
    ASSERT_TRUE(eventually([&] { return m.owner->draw_requests.load() == 1; }));
    m.map->zoom(2);
    ASSERT_TRUE(eventually([&] { return m.owner->draw_requests.load() == 2; }));

    // Released, the loop has ended when the call returns.
    m.map->release_graphics(false);
    const auto prepared = m.log->size();
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(m.log->size(), prepared);

    // Zoomed while the loop is down; the count goes on from 2 to 3 once the graphics are ready
    // again.
    m.map->zoom(2);
    m.map->graphics_ready();
    ASSERT_TRUE(eventually([&] { return m.owner->draw_requests.load() == 3; }));
}

TEST(Pulse_thread, a_release_from_a_draw_callback_on_the_pulse_thread_does_not_wait_for_itself)
{
    Self_pulsing_map m;
    // Runs on the pulse thread itself, so a release that joined that thread here would wait for
    // its own end.
    m.owner->on_draw_requested = [&m] { m.map->release_graphics(false); };
    m.map->graphics_ready();
    ASSERT_TRUE(eventually([&] { return m.owner->draw_requests.load() == 1; }));
    EXPECT_TRUE(m.map->graphics_unavailable());
    m.owner->on_draw_requested = nullptr;
    // The loop ends after that pulse; a later start runs it anew.
    m.map->zoom(2);
    m.map->graphics_ready();
    ASSERT_TRUE(eventually([&] { return m.owner->draw_requests.load() == 2; }));
}

} // namespace Pulse_thread_test
