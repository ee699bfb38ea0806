// Schedule costs of tours: with the route's start times and without them,
// waiting, lateness counted twice (never at the first stop), a wide first
// window absorbing waiting; and the order kept in static mode.

#include "network_analyst/sequencing/tsp_fixture.h"

#include "network_analyst/sequencing/None_move.h"
#include "network_analyst/sequencing/Swap_move.h"
#include "network_analyst/sequencing/Time_window_move.h"
#include "network_analyst/sequencing/Tsp_solver.h"

#include <gtest/gtest.h>

namespace Time_window_move_test {

namespace Na = Vexa_runtimecore::Network_analyst;
using tsp_fixture::no_path;

// 0 -> 1 costs 10, 1 -> 2 costs 20, any other link 100.
struct Route
{
    std::vector<Na::Tsp_stop> stops = tsp_fixture::stops_of({ 0, 0, 0 });
    Na::Dense_matrix<double> matrix { 3, 3, 100 };
    Na::Tsp_cost_context context { &matrix, &stops };

    Route()
    {
        matrix.set(0, 1, 10);
        matrix.set(1, 2, 20);
    }
    double schedule(const Na::Time_window_table& table, std::unique_ptr<Na::Tsp_move> inner = nullptr,
        std::int32_t i = 0, std::int32_t j = 0)
    {
        if (inner == nullptr)
            inner = std::make_unique<Na::None_move>(context, false, false);
        const Na::Time_window_move move(std::move(inner), table);
        return move.evaluate({ 0, 1, 2 }, -1, i, j);
    }
};

Na::Time_window_table table(std::vector<double> starts, std::vector<double> window_starts,
    std::vector<double> window_ends, std::vector<double> services)
{
    return { std::move(starts), std::move(window_starts), std::move(window_ends), std::move(services) };
}

TEST(Time_window_move, fixed_start_schedules)
{
    Route route;
    const std::vector<double> none { no_path, no_path, no_path };
    // No windows: the path and the services.
    EXPECT_EQ(route.schedule(table({ 100, 100, 100 }, { 0, 0, 0 }, none, { 1, 2, 3 })), 36);
    // Five late at the last stop costs ten more.
    EXPECT_EQ(route.schedule(table({ 100, 100, 100 }, { 0, 0, 0 }, { no_path, no_path, 128 }, { 1, 2, 3 })), 46);
    // The first stop's own lateness does not count.
    EXPECT_EQ(route.schedule(table({ 100, 100, 100 }, { 0, 0, 0 }, { 50, no_path, no_path }, { 1, 2, 3 })), 36);
    // Waiting for the second stop's window.
    EXPECT_EQ(route.schedule(table({ 100, 100, 100 }, { 0, 150, 0 }, none, { 0, 0, 0 })), 70);
    // The swapped tour 1 0 2 is walked, not the current one.
    EXPECT_EQ(route.schedule(table({ 0, 0, 0 }, { 0, 0, 0 }, none, { 0, 0, 0 }),
                  std::make_unique<Na::Swap_move>(route.context, false, false), 0, 1),
        200);
}

TEST(Time_window_move, flexible_start_schedules)
{
    Route route;
    // A first window wide enough absorbs all waiting for the second.
    EXPECT_EQ(route.schedule(table({}, { 0, 40, 0 }, { 30, no_path, no_path }, { 0, 0, 0 })), 30);
    // A narrower one absorbs part of it.
    EXPECT_EQ(route.schedule(table({}, { 0, 40, 0 }, { 10, no_path, no_path }, { 0, 0, 0 })), 50);
    // Late at the second stop, counted twice.
    EXPECT_EQ(route.schedule(table({}, { 0, 0, 0 }, { no_path, 5, no_path }, { 0, 0, 0 })), 40);
    // Services count.
    EXPECT_EQ(route.schedule(table({}, { 0, 0, 0 }, { no_path, no_path, no_path }, { 1, 2, 3 })), 36);
}

TEST(Time_window_move, static_mode_keeps_the_order_and_turns_no_u_turn_stops)
{
    // Stop 1 has entries 1 and 2; through its second the route costs 2.
    Na::Dense_matrix<double> matrix(4, 4, 50);
    matrix.set(0, 1, 10);
    matrix.set(1, 3, 10);
    matrix.set(0, 2, 1);
    matrix.set(2, 3, 1);
    Na::Route_settings settings;
    for (const std::int32_t approach : { 0, 3, 0 }) {
        Na::Route_stop stop("stop", Vexa_runtimecore::Geometry::Point(0, 0));
        stop.curb_approach = approach;
        settings.stops.push_back(stop);
    }
    settings.preserve_first_stop = true;
    settings.preserve_last_stop = true;
    const Na::Time_window_table windows = table({}, { 0, 0, 0 }, { no_path, no_path, no_path }, { 0, 0, 0 });
    Na::Tsp_solver solver(matrix, nullptr, settings);
    solver.set_time_windows(windows, false);
    EXPECT_EQ(solver.solve(), (std::vector<std::int32_t> { 0, 1, 2 }));
    EXPECT_EQ(solver.approaches(), (std::vector<std::int32_t> { 0, 2, 0 }));
    EXPECT_EQ(solver.best_cost(), 2);
}

} // namespace Time_window_move_test
