// Stops and point barriers placed on a generated street grid stored in a
// real geodatabase file (one polyline per edge, one point per junction):
// the nearest feature against a brute-force search over every segment, the
// widening rounds, the bearing filter, the curb side beside one-way edges
// and the stops the locator must leave unlocated.

#include "network_analyst/locations/located_grid.h"

#include "network_analyst/locations/Network_locator.h"
#include "network_analyst/locations/Widening_search.h"

#include "geometry/multi_vertex/Polyline.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

namespace Network_locator_test {

using located_grid::Located_grid;
using located_grid::make_grid;
using located_grid::rectangle;
using located_grid::spacing;

namespace Gdb = Vexa_runtimecore::Geodatabase;
namespace Geo = Vexa_runtimecore::Geometry;
namespace Na = Vexa_runtimecore::Network_analyst;

Na::Route_stop stop_at(Geo::Point_2D at, std::int32_t curb_approach = 0)
{
    Na::Route_stop stop("stop", Geo::Point(at.x, at.y));
    stop.curb_approach = curb_approach;
    return stop;
}

// Every edge has a direction open (one-way edges one), so the nearest
// segment of all is the answer, within 1e-9 degrees.
TEST(Network_locator, StopsLandOnTheNearestSegmentOfAll)
{
    Located_grid located = make_grid("locator_oracle", 6, 7);
    Na::Network_locator locator = located.locator();
    std::mt19937 random(11);
    std::uniform_real_distribution<double> coordinate(-0.002, 0.007);
    std::vector<Na::Route_stop> stops;
    for (int i = 0; i < 60; ++i)
        stops.push_back(stop_at({ coordinate(random), coordinate(random) }));
    // Midway between four edges: the stored coordinates, rounded to the
    // file's resolution, decide; any of the four is as near.
    stops.push_back(stop_at({ 2.5 * spacing, 2.5 * spacing }));
    ASSERT_TRUE(locator.locate_stops(stops, true));
    for (const Na::Route_stop& stop : stops) {
        const Geo::Point_2D p = stop.point->get_xy();
        const double nearest = located.nearest_feature_distance(p);
        ASSERT_EQ(stop.located, 1) << p.x << " " << p.y;
        EXPECT_EQ(stop.network_location.source_index, search_grid::edge_source);
        EXPECT_EQ(stop.located_source_name, "Streets");
        const auto edge = static_cast<std::int32_t>(stop.network_location.source_object_id);
        const auto [a, b] = located.ends(edge);
        EXPECT_NEAR(located_grid::segment_distance(p, a, b), nearest, 1e-9) << p.x << " " << p.y;
        EXPECT_NEAR(stop.distance_to_network * Na::degrees_per_metre, nearest, 1e-9);
        const double along = stop.network_location.position;
        EXPECT_NEAR(stop.located_point->get_x(), a.x + along * (b.x - a.x), 1e-9);
        EXPECT_NEAR(stop.located_point->get_y(), a.y + along * (b.y - a.y), 1e-9);
    }
}

// 60 m below the grid's bottom row: not within 50 m, found in the 100 m
// round at 60 m. A NaN point and a locator without the impedance leave the
// stop unlocated.
TEST(Network_locator, WideningRoundsAndUnlocatedStops)
{
    Located_grid located = make_grid("locator_rounds", 4, 3);
    Na::Network_locator locator = located.locator();
    const Na::Network_locator::Point_location sixty
        = locator.locate_point({ 1.5 * spacing, -60 * Na::degrees_per_metre }, 0, -1, -1);
    EXPECT_EQ(sixty.located, 1);
    EXPECT_NEAR(sixty.distance, 60, 1e-6);

    std::vector<Na::Route_stop> stops { stop_at({ std::nan(""), 0 }) };
    locator.locate_stops(stops, true);
    EXPECT_EQ(stops[0].located, 0);
    EXPECT_EQ(stops[0].network_location.source_index, -1);

    Na::Network_locator no_impedance = located.locator(-1, -1, "Furlongs");
    EXPECT_EQ(no_impedance.impedance_attribute(), -1);
    std::vector<Na::Route_stop> unlocated { stop_at({ 0, 0 }) };
    no_impedance.locate_stops(unlocated, true);
    EXPECT_EQ(unlocated[0].located, 0);
    EXPECT_EQ(unlocated[0].distance_to_network, 0);
}

// A stop named by source: placed at the fraction of the feature; an unknown
// source, an object id below 1 or a position outside 0 to 1 stay unlocated.
TEST(Network_locator, StopsNamingASourceArePlacedDirectly)
{
    Located_grid located = make_grid("locator_direct", 4, 5);
    Na::Network_locator locator = located.locator();
    const auto named = [](const std::string& source, std::int64_t object_id, double position) {
        Na::Route_stop stop = stop_at({ 0, 0 });
        stop.source_name = source;
        stop.network_location = { 0, object_id, position, true };
        return stop;
    };
    std::vector<Na::Route_stop> stops { named("Streets", 3, 0.25), named("Sidewalks", 3, 0.25),
        named("Streets", 0, 0.25), named("Streets", 3, 1.5), named("Streets", 100000, 0.5) };
    locator.locate_stops(stops, true);
    const auto [a, b] = located.ends(3);
    EXPECT_EQ(stops[0].located, 1);
    EXPECT_NEAR(stops[0].located_point->get_x(), a.x + 0.25 * (b.x - a.x), 1e-12);
    EXPECT_NEAR(stops[0].located_point->get_y(), a.y + 0.25 * (b.y - a.y), 1e-12);
    for (std::size_t i = 1; i < stops.size(); ++i)
        EXPECT_EQ(stops[i].located, 0) << i;
}

// The first stop travelling east (bearing 90, tolerance 30) beside a road
// digitized from east to west uses the against direction; with a bearing
// no road of the grid follows (45, tolerance 10) the edges are rejected and
// a junction is taken.
TEST(Network_locator, BearingOfTheFirstStop)
{
    Located_grid located = make_grid("locator_bearing", 4, 9);
    std::int32_t westwards = -1;
    for (std::int32_t e = 1; e <= located.grid.edge_count() && westwards < 0; ++e) {
        const auto [a, b] = located.ends(e);
        if (a.y == b.y && a.x > b.x && !located.grid.prohibited[2 * e - 1])
            westwards = e;
    }
    ASSERT_GT(westwards, 0);
    const auto [a, b] = located.ends(westwards);
    const Geo::Point_2D beside { (a.x + b.x) / 2, a.y + 10 * Na::degrees_per_metre };
    Na::Network_locator eastwards = located.locator(90, 30);
    const auto found = eastwards.locate_point(beside, 0, eastwards.bearing(), eastwards.bearing_tolerance());
    EXPECT_EQ(found.location.source_object_id, westwards);
    EXPECT_FALSE(found.bearing_matched);

    Na::Network_locator diagonal = located.locator(45, 10);
    const auto junction = diagonal.locate_point(beside, 0, 45, 10);
    EXPECT_EQ(junction.location.source_index, search_grid::junction_source);
    EXPECT_GT(junction.distance, 10);
}

// Beside a one-way edge a stop of curb approach 1 or 2 takes the side from
// which the open direction keeps it on the required hand.
TEST(Network_locator, CurbApproachBesideOneWayEdges)
{
    Located_grid located = make_grid("locator_curb", 6, 13);
    Na::Network_locator locator = located.locator();
    int checked = 0;
    for (std::int32_t e = 1; e <= located.grid.edge_count(); ++e) {
        const bool along_open = !located.grid.prohibited[2 * e - 2];
        const bool against_open = !located.grid.prohibited[2 * e - 1];
        if (along_open == against_open)
            continue;
        const auto [a, b] = located.ends(e);
        // 5 m to the left of the digitized direction.
        const double length = std::hypot(b.x - a.x, b.y - a.y);
        const double off = 5 * Na::degrees_per_metre / length;
        const Geo::Point_2D left { (a.x + b.x) / 2 - (b.y - a.y) * off, (a.y + b.y) / 2 + (b.x - a.x) * off };
        for (const std::int32_t approach : { 1, 2 }) {
            const auto found = locator.locate_point(left, approach, -1, -1);
            ASSERT_EQ(found.location.source_object_id, e);
            EXPECT_EQ(found.location.side_of_edge, along_open ? approach == 2 : approach == 1) << e << approach;
        }
        const auto either = locator.locate_point(left, 0, -1, -1);
        EXPECT_FALSE(either.location.side_of_edge);
        ++checked;
    }
    EXPECT_GT(checked, 3);
}

TEST(Network_locator, PointBarriersTakeOnlyTheLocation)
{
    Located_grid located = make_grid("locator_barriers", 4, 21);
    Na::Network_locator locator = located.locator();
    std::vector<Na::Point_barrier> barriers { Na::Point_barrier(Geo::Point(0.5 * spacing, 0.0001)) };
    barriers.push_back(Na::Point_barrier(Geo::Point(3 * spacing, 3 * spacing)));
    ASSERT_TRUE(locator.locate_point_barriers(barriers, true));
    EXPECT_EQ(barriers[0].located, 1);
    EXPECT_EQ(barriers[0].network_location.source_index, search_grid::edge_source);
    EXPECT_NEAR(barriers[0].network_location.position, 0.5, 1e-9);
    EXPECT_EQ(barriers[1].located, 1);
}

// A first horizontal edge of the grid, by number.
std::int32_t horizontal_edge(const Located_grid& located)
{
    for (std::int32_t e = 1; e <= located.grid.edge_count(); ++e) {
        const auto [a, b] = located.ends(e);
        if (a.y == b.y && a.y > 0 && std::min(a.x, b.x) > 0)
            return e;
    }
    return -1;
}

// A polygon around a whole edge feature covers both of its directed edges
// and its two junctions, and stretches of the edges leaving them; a line
// crossing an edge marks its crossing point in both directions.
TEST(Network_locator, LineAndPolygonBarriersCoverWhatTheyMeet)
{
    Located_grid located = make_grid("locator_line_barriers", 5, 17);
    Na::Network_locator locator = located.locator();
    const std::int32_t e = horizontal_edge(located);
    ASSERT_GT(e, 0);
    const auto [a, b] = located.ends(e);
    const double x0 = std::min(a.x, b.x);
    const double x1 = std::max(a.x, b.x);
    const double margin = 0.1 * spacing;
    Geo::Polyline crossing;
    crossing.start_path((x0 + x1) / 2, a.y - margin);
    crossing.line_to((x0 + x1) / 2, a.y + margin);
    std::vector<Na::Line_barrier> barriers;
    barriers.push_back(rectangle(x0 - margin, a.y - margin, x1 + margin, a.y + margin));
    barriers.emplace_back(crossing);
    ASSERT_TRUE(locator.locate_line_and_polygon_barriers(barriers, true));

    const Na::Line_barrier& area = barriers[0];
    EXPECT_EQ(area.located, 1);
    std::vector<std::int32_t> whole = area.covered_edges;
    std::sort(whole.begin(), whole.end());
    EXPECT_EQ(whole, (std::vector<std::int32_t> { 2 * e - 1, 2 * e }));
    std::vector<std::int32_t> junctions = area.covered_junctions;
    std::sort(junctions.begin(), junctions.end());
    const auto& edge = located.grid.network.edges[static_cast<std::size_t>(e - 1)];
    EXPECT_EQ(junctions, (std::vector<std::int32_t> { std::min(edge.from, edge.to), std::max(edge.from, edge.to) }));
    // Each edge met at those junctions but not covered: 1/10 of it, both ways.
    ASSERT_FALSE(area.covered_edge_ranges.empty());
    for (const Gdb::Edge_range& range : area.covered_edge_ranges)
        EXPECT_NEAR(std::fabs(range.to_position - range.from_position), 0.1, 1e-6) << range.eid;
    EXPECT_EQ(area.covered_edge_ranges.size() % 2, 0u);

    const Na::Line_barrier& line = barriers[1];
    EXPECT_TRUE(line.covered_edges.empty());
    ASSERT_EQ(line.covered_edge_ranges.size(), 2u);
    for (const Gdb::Edge_range& range : line.covered_edge_ranges) {
        EXPECT_TRUE(range.eid == 2 * e - 1 || range.eid == 2 * e) << range.eid;
        EXPECT_NEAR(range.from_position, 0.5, 1e-9);
        EXPECT_EQ(range.from_position, range.to_position);
    }
}

} // namespace Network_locator_test
