// Routes solved end to end over the located grid: default settings from
// the network's attributes, the problems that stop a solve before its legs,
// missing paths and cancellation, totals and cumulative costs over the
// legs, stop times from a start time and the route's geometry.

#include "network_analyst/solver/routed_grid.h"
#include "network_analyst/solver/traffic_streets.h"

#include "network_analyst/locations/stop_times.h"
#include "network_analyst/solver/Route_task.h"

#include "geometry/base/vertex_semantics.h"
#include "geometry/spatial_reference/Spatial_reference.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>

namespace Route_task_test {

using located_grid::Located_grid;
using located_grid::make_grid;
using located_grid::spacing;
using routed_grid::near_junction;

namespace Gdb = Vexa_runtimecore::Geodatabase;
namespace Geo = Vexa_runtimecore::Geometry;
namespace Na = Vexa_runtimecore::Network_analyst;

// The exception's type and problem kinds, or -1 when the solve returned.
struct Failure
{
    std::int32_t type = -1;
    std::vector<Na::Network_analyst_exception::Problem> problems;
};

template <typename Call>
Failure failure_of(Call call)
{
    try {
        call();
    } catch (const Na::Network_analyst_exception& e) {
        return { e.type(), e.problems() };
    }
    return {};
}

std::vector<std::int32_t> kinds(const std::vector<Na::Network_analyst_exception::Problem>& problems)
{
    std::vector<std::int32_t> result;
    for (const auto& problem : problems)
        result.push_back(problem.kind);
    return result;
}

TEST(Route_task, DefaultSettingsFollowTheNetworksAttributes)
{
    Gdb::Transportation_network_definition definition = view_fixture::definition();
    definition.directions.length_attribute_name = "Scale";
    definition.directions.time_attribute_name = "Minutes";
    // "Scale" comes after "Minutes": the last default cost is the impedance.
    for (auto& attribute : definition.attributes)
        if (attribute.name == "Scale" || attribute.name == "Level" || attribute.name == "Slow")
            attribute.use_by_default = true;
    const view_fixture::Streets streets = view_fixture::make_streets("route_defaults", definition);
    const Na::Route_settings settings = Na::Route_task(streets.network).make_default_settings();
    EXPECT_EQ(settings.impedance_attribute_name, "Scale");
    EXPECT_EQ(settings.restriction_attribute_names, (std::vector<std::string> { "Oneway", "Slow" }));
    EXPECT_TRUE(settings.use_hierarchy);
    EXPECT_TRUE(settings.relocate_stops);
    ASSERT_TRUE(settings.input_spatial_reference && settings.output_spatial_reference);
    EXPECT_EQ(settings.input_spatial_reference->get_wkid(), 4326);
    EXPECT_EQ(settings.output_spatial_reference->get_wkid(), 4326);
    EXPECT_EQ(settings.directions_time_attribute_name, "Minutes");

    const view_fixture::Streets plain = view_fixture::make_streets("route_defaults_plain");
    const Na::Route_settings defaults = Na::Route_task(plain.network).make_default_settings();
    EXPECT_EQ(defaults.impedance_attribute_name, "Minutes");
    EXPECT_EQ(defaults.restriction_attribute_names, (std::vector<std::string> { "Oneway" }));
    EXPECT_FALSE(defaults.use_hierarchy);
}

// No stop or one stop: kind 0 and nothing solved; a cancel flag set before
// the solve lets the checks run and stops the first leg.
TEST(Route_task, ChecksRunBeforeAnyLeg)
{
    Located_grid grid = make_grid("route_checks", 4, 3);
    auto task = std::make_shared<Na::Route_task>(grid.streets.network);
    for (const std::size_t count : { 0u, 1u }) {
        SCOPED_TRACE(count);
        Na::Route_settings settings = routed_grid::settings(*task, {});
        for (std::size_t i = 0; i < count; ++i)
            settings.stops.push_back(routed_grid::stop_at(0.0001, 0.0003));
        const Failure failure = failure_of([&] { task->solve(settings); });
        EXPECT_EQ(failure.type, 0);
        EXPECT_EQ(kinds(failure.problems), std::vector<std::int32_t> { 0 });
    }
    Na::Route_settings settings = routed_grid::settings(*task, { near_junction(grid, 1), near_junction(grid, 16) });
    const std::atomic<bool> cancel { true };
    const Failure cancelled = failure_of([&] { task->solve(settings, &cancel); });
    EXPECT_EQ(cancelled.type, 2);
    EXPECT_TRUE(cancelled.problems.empty());
    EXPECT_EQ(settings.stops[0].located, 1);
    EXPECT_EQ(settings.stops[1].located, 1);
}

// A restriction polygon across the grid between rows 2 and 3 leaves the
// first leg and cuts the second: kind 22 for the second leg's stops, and
// no stop keeps its sequence.
TEST(Route_task, NoPathResetsEveryStop)
{
    Located_grid grid = make_grid("route_no_path", 6, 5);
    Na::Route_task task(grid.streets.network);
    Na::Route_settings settings
        = routed_grid::settings(task, { near_junction(grid, 2), near_junction(grid, 4), near_junction(grid, 33) });
    settings.polygon_barriers.push_back(located_grid::rectangle(-spacing, 2.4 * spacing, 6 * spacing, 2.6 * spacing));
    const Failure failure = failure_of([&] { task.solve(settings); });
    EXPECT_EQ(failure.type, 1);
    ASSERT_EQ(failure.problems.size(), 1u);
    EXPECT_EQ(failure.problems[0].kind, 22);
    EXPECT_EQ(failure.problems[0].indices, (std::vector<std::int32_t> { 1, 2 }));
    for (const Na::Route_stop& stop : settings.stops) {
        EXPECT_EQ(stop.sequence, -1);
        EXPECT_TRUE(stop.cumulative_costs.empty());
    }
}

// A route through three stops costs its two legs solved alone plus what
// the stops add; the first stop's own cost is in its cumulative cost
// before any leg.
TEST(Route_task, TotalsRunAcrossTheLegs)
{
    Located_grid grid = make_grid("route_totals", 6, 9);
    Na::Route_task task(grid.streets.network);
    const std::vector<Geo::Point_2D> points { near_junction(grid, 1), near_junction(grid, 30), near_junction(grid, 8) };
    const auto solve = [&](std::vector<Geo::Point_2D> stops, std::vector<double> added) {
        Na::Route_settings settings = routed_grid::settings(task, stops);
        for (std::size_t i = 0; i < added.size(); ++i)
            settings.stops[i].set_attribute_value("Minutes", added[i]);
        Na::Route_result result = task.solve(settings);
        return std::pair { result, settings };
    };
    const double first_leg = solve({ points[0], points[1] }, {}).first.total("Minutes");
    const double second_leg = solve({ points[1], points[2] }, {}).first.total("Minutes");
    ASSERT_GT(first_leg, 0);
    ASSERT_GT(second_leg, 0);
    const auto [result, settings] = solve(points, { 5, 2, 0.5 });
    EXPECT_NEAR(result.total("Minutes"), first_leg + second_leg + 7.5, 1e-9);
    const std::vector<Na::Route_stop>& stops = settings.stops;
    EXPECT_DOUBLE_EQ(stops[0].cumulative_costs.at("Minutes"), 5);
    EXPECT_NEAR(stops[1].cumulative_costs.at("Minutes"), 5 + first_leg + 2, 1e-9);
    EXPECT_DOUBLE_EQ(stops[2].cumulative_costs.at("Minutes"), result.total("Minutes"));
    for (std::int32_t i = 0; i < 3; ++i)
        EXPECT_EQ(stops[static_cast<std::size_t>(i)].sequence, i + 1);
    EXPECT_FALSE(result.times_valid);
    EXPECT_THROW(result.total("Meters"), std::runtime_error);
}

TEST(Route_task, CostsLastTheirNearestMillisecond)
{
    const double half_millisecond = 0.5 / 60000;
    EXPECT_EQ(Na::cost_milliseconds(10.5, 60), 630000);
    EXPECT_EQ(Na::cost_milliseconds(half_millisecond, 60), 1);
    EXPECT_EQ(Na::cost_milliseconds(-half_millisecond, 60), -1);
    EXPECT_EQ(Na::cost_milliseconds(2, 3600), 7200000);
}

// From a start time the clocks run with the costs: each arrival is the
// start plus the route so far, the first stop's departure after its own
// cost.
TEST(Route_task, StopTimesFromTheStartTime)
{
    Located_grid grid = make_grid("route_times", 5, 4);
    Na::Route_task task(grid.streets.network);
    Na::Route_settings settings
        = routed_grid::settings(task, { near_junction(grid, 1), near_junction(grid, 25), near_junction(grid, 5) });
    const std::int64_t start = 1'700'000'000'000;
    settings.start_time = start;
    settings.stops[0].set_attribute_value("Minutes", 1.5);
    const Na::Route_result result = task.solve(settings);
    const std::vector<Na::Route_stop>& stops = settings.stops;
    ASSERT_TRUE(result.times_valid);
    EXPECT_EQ(result.start_time, start);
    EXPECT_EQ(stops[0].arrive_time, start);
    EXPECT_EQ(stops[0].depart_time, start + 90000);
    for (std::size_t i = 1; i < stops.size(); ++i) {
        const double before = stops[i - 1].cumulative_costs.at("Minutes");
        const double leg = stops[i].cumulative_costs.at("Minutes") - before;
        ASSERT_TRUE(stops[i].arrive_time);
        EXPECT_NEAR(static_cast<double>(*stops[i].arrive_time),
            static_cast<double>(start + Na::cost_milliseconds(before, 60) + Na::cost_milliseconds(leg, 60)), 1)
            << i;
    }
    EXPECT_EQ(result.end_time, stops[2].depart_time);
    EXPECT_EQ(settings.start_time, start);
}

// Windows and no start time over costs that do not change in the day: the
// schedule decides the times, and the settings keep no start time.
TEST(Route_task, WindowsWithoutStartTime)
{
    Located_grid grid = make_grid("route_windows", 5, 4);
    Na::Route_task task(grid.streets.network);
    Na::Route_settings settings = routed_grid::settings(task, { near_junction(grid, 1), near_junction(grid, 25) });
    const std::int64_t hour = 3'600'000;
    settings.stops[1].time_window_start = 10 * hour;
    settings.stops[1].time_window_end = 11 * hour;
    const Na::Route_result result = task.solve(settings);
    ASSERT_TRUE(result.times_valid);
    EXPECT_EQ(settings.stops[1].arrive_time, 10 * hour);
    EXPECT_DOUBLE_EQ(settings.stops[1].wait_time, 0);
    ASSERT_TRUE(result.start_time);
    EXPECT_NEAR(static_cast<double>(10 * hour - *result.start_time), result.total("Minutes") * 60000, 1);
    EXPECT_FALSE(settings.start_time);
}

// Windows without a start time over costs that change in the day: the route
// is solved again from the start the schedule found, exactly as a solve
// given that start, and the settings keep no start time.
TEST(Route_task, TimeAwareCostsSolveASecondPass)
{
    const view_fixture::Streets streets = traffic_streets::make("route_second_pass");
    Na::Route_task task(streets.network);
    Na::Route_settings settings = traffic_streets::windowed_settings(task);
    using traffic_streets::wednesday_eight;
    const Na::Route_result second = task.solve(settings);
    EXPECT_FALSE(settings.start_time);
    ASSERT_TRUE(second.times_valid);
    ASSERT_TRUE(second.start_time);
    const std::vector<Na::Route_stop> stops = settings.stops;
    // The schedule reaches the window's start over the costs of no time of
    // day; from its start the traffic is faster, so the stop waits.
    ASSERT_TRUE(stops[1].arrive_time);
    EXPECT_LT(*stops[1].arrive_time, wednesday_eight);
    EXPECT_NEAR(stops[1].wait_time, static_cast<double>(wednesday_eight - *stops[1].arrive_time) / 60000, 1e-9);

    settings.start_time = second.start_time;
    const Na::Route_result given = task.solve(settings);
    EXPECT_EQ(settings.start_time, second.start_time);
    EXPECT_DOUBLE_EQ(given.total("Scale"), second.total("Scale"));
    for (std::size_t i = 0; i < stops.size(); ++i) {
        EXPECT_EQ(settings.stops[i].arrive_time, stops[i].arrive_time) << i;
        EXPECT_EQ(settings.stops[i].depart_time, stops[i].depart_time) << i;
    }
    EXPECT_EQ(given.end_time, second.end_time);
}

// The true shape: one path from the first located stop to the last,
// measured by the impedance from 0 to the route's total, never falling.
TEST(Route_task, TrueShapeIsMeasuredByTheImpedance)
{
    Located_grid grid = make_grid("route_shape", 6, 21);
    Na::Route_task task(grid.streets.network);
    Na::Route_settings settings
        = routed_grid::settings(task, { near_junction(grid, 1), near_junction(grid, 36), near_junction(grid, 6) });
    const Na::Route_result result = task.solve(settings);
    const Geo::Polyline& line = *result.geometry;
    ASSERT_EQ(line.get_path_count(), 1);
    const int count = line.get_point_count();
    ASSERT_GT(count, 10);
    const auto m = [&](int i) { return line.get_attribute_as_dbl(Geo::Semantics::m, i, 0); };
    EXPECT_NEAR(line.get_xy(0).x, settings.stops[0].located_point->get_x(), 1e-8);
    EXPECT_NEAR(line.get_xy(0).y, settings.stops[0].located_point->get_y(), 1e-8);
    EXPECT_NEAR(line.get_xy(count - 1).x, settings.stops[2].located_point->get_x(), 1e-8);
    EXPECT_NEAR(line.get_xy(count - 1).y, settings.stops[2].located_point->get_y(), 1e-8);
    EXPECT_DOUBLE_EQ(m(0), 0);
    EXPECT_NEAR(m(count - 1), result.total("Minutes"), 1e-9);
    for (int i = 1; i < count; ++i)
        EXPECT_GE(m(i), m(i - 1)) << i;

    // Into Web Mercator on the last leg.
    settings.set_output_spatial_reference(Geo::Spatial_reference::create_from_wkid(3857));
    const Na::Route_result projected = task.solve(settings);
    ASSERT_EQ(projected.geometry->get_point_count(), count);
    const double metres_per_degree = 6378137.0 * M_PI / 180;
    EXPECT_NEAR(projected.geometry->get_xy(count - 1).x, line.get_xy(count - 1).x * metres_per_degree, 1e-3);
}

// Straight lines join the stops in visiting order after the last leg;
// output lines 0 leave the polyline empty.
TEST(Route_task, StraightLinesOrNoGeometry)
{
    Located_grid grid = make_grid("route_lines", 4, 8);
    Na::Route_task task(grid.streets.network);
    const std::vector<Geo::Point_2D> points { near_junction(grid, 16), near_junction(grid, 1), near_junction(grid, 4) };
    Na::Route_settings settings = routed_grid::settings(task, points);
    settings.output_lines = 1;
    const Na::Route_result lines = task.solve(settings);
    ASSERT_EQ(lines.geometry->get_point_count(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_DOUBLE_EQ(lines.geometry->get_xy(i).x, points[static_cast<std::size_t>(i)].x);
        EXPECT_DOUBLE_EQ(lines.geometry->get_xy(i).y, points[static_cast<std::size_t>(i)].y);
    }
    settings.output_lines = 0;
    const Na::Route_result none = task.solve(settings);
    EXPECT_TRUE(none.geometry->is_empty());
    EXPECT_NEAR(none.total("Minutes"), lines.total("Minutes"), 1e-12);
}

} // namespace Route_task_test
