/*
 * Checks the two calls that block while a layer is in use: an unbind that waits, and a bind to a
 * new map while an unbind is pending. In both, the main thread holds a use, sees that the second
 * thread is stuck, then calls end_use to release it.
 */
#include "fixture_layers.h"
#include "map_renderer/map/Map.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <ctime>
#include <thread>

namespace Layer_2D_threads_test {

using namespace Map_fixtures;
using namespace std::chrono_literals;

std::shared_ptr<Map> new_map()
{
    return Map::create(nullptr, nullptr, 96, 72, false, nullptr, 0);
}

// Reads the CPU time of the calling thread, so it must run on the waiting thread itself; a blocked
// thread adds almost nothing to it.
double thread_cpu_seconds()
{
    timespec t {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec + t.tv_nsec * 1e-9;
}

TEST(Layer_2D_threads, unbind_with_wait_sleeps_until_the_last_use_ends)
{
    const auto map = new_map();
    const auto layer = std::make_shared<Counting_layer>();
    ASSERT_TRUE(layer->bind(map));
    ASSERT_TRUE(layer->begin_use());
    std::atomic<bool> done { false };
    double waiting_cpu = 0;
    std::thread waiter([&] {
        const double start = thread_cpu_seconds();
        layer->unbind(true);
        waiting_cpu = thread_cpu_seconds() - start;
        done = true;
    });
    std::this_thread::sleep_for(300ms);
    // EXPECT, not ASSERT, while the thread runs: an early return would destroy a joinable
    // std::thread and end the process.
    EXPECT_FALSE(done);
    EXPECT_EQ(layer->get_map(), map);
    layer->end_use();
    waiter.join();
    EXPECT_TRUE(done);
    EXPECT_FALSE(layer->get_map());
    EXPECT_EQ(layer->unbinds, 1);
    // A spinning wait would have used most of the 300 ms.
    EXPECT_LT(waiting_cpu, 0.1);
}

TEST(Layer_2D_threads, a_bind_to_another_map_waits_for_the_pending_unbind)
{
    const auto first = new_map();
    const auto second = new_map();
    const auto layer = std::make_shared<Counting_layer>();
    ASSERT_TRUE(layer->bind(first));
    ASSERT_TRUE(layer->begin_use());
    layer->unbind(false);
    ASSERT_TRUE(layer->unbind_pending());
    // -1 means bind has not returned yet, 0 that it refused, 1 that it succeeded.
    std::atomic<int> bound { -1 };
    std::thread binder([&] { bound = layer->bind(second) ? 1 : 0; });
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(bound, -1);
    EXPECT_EQ(layer->get_map(), first);
    layer->end_use();
    binder.join();
    EXPECT_EQ(bound, 1);
    EXPECT_EQ(layer->get_map(), second);
    EXPECT_EQ(layer->unbinds, 1);
}

} // namespace Layer_2D_threads_test
