// A long route cancelled from another thread: the solve, running on a
// thread of its own, ends with type 2 before it reaches its last stop.

#include "network_analyst/solver/routed_grid.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <thread>

namespace Route_task_threads_test {

namespace Na = Vexa_runtimecore::Network_analyst;

TEST(Route_task_threads, CancelFromAnotherThreadStopsTheSolve)
{
    located_grid::Located_grid grid = located_grid::make_grid("route_cancel", 20, 5, { 0 });
    auto task = std::make_shared<Na::Route_task>(grid.streets.network);
    // 400 stops from corner to corner and back.
    std::vector<Vexa_runtimecore::Geometry::Point_2D> corners;
    for (int i = 0; i < 400; ++i)
        corners.push_back(routed_grid::near_junction(grid, i % 2 == 0 ? 1 : 400));
    Na::Route_settings settings = routed_grid::settings(*task, corners);
    std::atomic<bool> cancel { false };
    std::optional<std::int32_t> type;
    std::thread solver([&] {
        try {
            task->solve(settings, &cancel);
        } catch (const Na::Network_analyst_exception& e) {
            type = e.type();
        }
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    cancel.store(true, std::memory_order_release);
    solver.join();
    ASSERT_TRUE(type);
    EXPECT_EQ(*type, 2);
    EXPECT_NE(settings.stops.back().sequence, 400);

    // The same settings solve to the end without the flag.
    const Na::Route_result whole = task->solve(settings);
    EXPECT_EQ(settings.stops.back().sequence, 400);
    EXPECT_GT(whole.total("Minutes"), 0);
}

} // namespace Route_task_threads_test
