// Stops and barriers as callers may give them: NaN and empty points, named
// places that do not exist, empty barriers, and barriers of 10^5 vertices.
// Each ends in the problem it makes or in a route, never in a crash.

#include "network_analyst/solver/routed_grid.h"

#include "geometry/multi_vertex/Polygon.h"
#include "geometry/multi_vertex/Polyline.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>

namespace Route_bad_input_test {

using located_grid::Located_grid;
using located_grid::spacing;
using routed_grid::near_junction;

namespace Geo = Vexa_runtimecore::Geometry;
namespace Na = Vexa_runtimecore::Network_analyst;

std::vector<Na::Network_analyst_exception::Problem> errors_of(Na::Route_task& task, Na::Route_settings& settings)
{
    try {
        task.solve(settings);
    } catch (const Na::Network_analyst_exception& e) {
        EXPECT_EQ(e.type(), 0);
        return e.problems();
    }
    ADD_FAILURE() << "the solve returned";
    return {};
}

// NaN and empty stops, a stop naming an unknown source, a bad object id or
// a bad position: unlocated (kind 1, their indices); a NaN point barrier
// unlocated (kind 4); an empty polygon covers nothing (warning 9).
TEST(Route_bad_input, UnusableStopsAndBarriersAreProblems)
{
    Located_grid grid = located_grid::make_grid("route_bad_stops", 4, 6);
    Na::Route_task task(grid.streets.network);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    Na::Route_settings settings = routed_grid::settings(task, { near_junction(grid, 1), { nan, 0.001 } });
    settings.stops.emplace_back("empty", Geo::Point());
    for (const auto& [source, object_id, position] : { std::tuple { "Nowhere", 1, 0.5 }, { "Streets", 0, 0.5 },
             { "Streets", -7, 0.5 }, { "Streets", 2, 1.5 }, { "Streets", 2, nan }, { "Streets", 99999, 0.5 } }) {
        Na::Route_stop stop = routed_grid::stop_at(0, 0);
        stop.source_name = source;
        stop.network_location = { 0, object_id, position, true };
        settings.stops.push_back(stop);
    }
    settings.stops.push_back(routed_grid::stop_at(2 * spacing, 0.2 * spacing));
    settings.point_barriers.emplace_back(Geo::Point(nan, nan));
    settings.polygon_barriers.emplace_back(Geo::Polygon());
    const auto problems = errors_of(task, settings);
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_EQ(problems[0].kind, 4);
    EXPECT_EQ(problems[0].indices, std::vector<std::int32_t> { 0 });
    EXPECT_EQ(problems[1].kind, 1);
    EXPECT_EQ(problems[1].indices, (std::vector<std::int32_t> { 1, 2, 3, 4, 5, 6, 7, 8 }));
    EXPECT_EQ(settings.stops[0].located, 1);
    EXPECT_EQ(settings.stops.back().located, 1);

    // Without the bad ones the route solves, warning of the empty polygon.
    settings.stops.erase(settings.stops.begin() + 1, settings.stops.end() - 1);
    settings.point_barriers.clear();
    const Na::Route_result result = task.solve(settings);
    ASSERT_EQ(result.messages.size(), 1u);
    EXPECT_EQ(result.messages[0].kind, 9);
}

// Stops beyond the reference's domain, at infinity or beyond the largest
// search distance are unlocated at once (kind 1, "Stop unlocated."); a stop
// a thousand kilometres off the grid but inside the domain is still placed.
TEST(Route_bad_input, FarStopsAreUnlocatedInBoundedTime)
{
    Located_grid grid = located_grid::make_grid("route_far_stops", 4, 6);
    Na::Route_task task(grid.streets.network);
    const double infinity = std::numeric_limits<double>::infinity();
    Na::Route_settings settings = routed_grid::settings(task,
        { near_junction(grid, 1), { 1e300, 0 }, { 0, -1e300 }, { infinity, 0 }, { -infinity, -infinity },
            { 1.7e308, 1.7e308 }, { 9, 9 } });
    const auto started = std::chrono::steady_clock::now();
    const auto problems = errors_of(task, settings);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(20));
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].kind, 1);
    EXPECT_EQ(problems[0].indices, (std::vector<std::int32_t> { 1, 2, 3, 4, 5 }));
    EXPECT_STREQ(Na::Network_analyst_exception(0, problems).what(), "Stop unlocated.");
    EXPECT_EQ(settings.stops.back().located, 1);
    EXPECT_GT(settings.stops.back().distance_to_network, 9e5);
}

// A polygon of 10^5 vertices round junction 8 (a circle of 0.6 spacings)
// blocks the junction and the stretches of its edges inside; a polyline of
// 10^5 vertices zigzagging across the grid's third row of edges blocks where
// it crosses. Both are located and the route goes round them.
TEST(Route_bad_input, BarriersOfAHundredThousandVertices)
{
    Located_grid grid = located_grid::make_grid("route_big_barriers", 6, 8, { 0 });
    Na::Route_task task(grid.streets.network);
    Na::Route_settings settings = routed_grid::settings(task, { near_junction(grid, 2), near_junction(grid, 35) });
    const double free_total = task.solve(settings).total("Minutes");

    constexpr int vertices = 100000;
    const Geo::Point_2D centre = grid.junction_xy(8);
    Geo::Polygon circle;
    for (int i = 0; i < vertices; ++i) {
        const double angle = -2 * M_PI * i / vertices;
        const double x = centre.x + 0.6 * spacing * std::cos(angle);
        const double y = centre.y + 0.6 * spacing * std::sin(angle);
        if (i == 0)
            circle.start_path(x, y);
        else
            circle.line_to(x, y);
    }
    settings.polygon_barriers.emplace_back(circle);
    Geo::Polyline zigzag;
    zigzag.start_path(-0.5 * spacing, 3.2 * spacing);
    for (int i = 1; i < vertices; ++i)
        zigzag.line_to(-0.5 * spacing + 2.4 * spacing * i / vertices, (i % 2 == 0 ? 3.2 : 3.8) * spacing);
    settings.polyline_barriers.emplace_back(zigzag);

    const Na::Route_result result = task.solve(settings);
    const Na::Line_barrier& round = settings.polygon_barriers[0];
    EXPECT_EQ(round.covered_junctions, std::vector<std::int32_t> { 8 });
    EXPECT_EQ(round.covered_edge_ranges.size(), 8u);
    EXPECT_FALSE(settings.polyline_barriers[0].covered_edge_ranges.empty());
    EXPECT_GE(result.total("Minutes"), free_total);
    EXPECT_TRUE(result.messages.empty());
}

} // namespace Route_bad_input_test
