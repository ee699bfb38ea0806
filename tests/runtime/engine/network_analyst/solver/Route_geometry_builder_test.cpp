// Route geometry from hand-made traversal elements along the bottom row of
// the located grid: measures joined seamlessly or with a step where a turn
// or junction costs, the step of the end stop's added cost, and straight
// lines through the sequenced stops.

#include "network_analyst/locations/located_grid.h"

#include "network_analyst/solver/Route_geometry_builder.h"
#include "network_analyst/traversal/Traversal_result.h"

#include "geometry/base/vertex_semantics.h"

#include <gtest/gtest.h>

#include <tuple>

namespace Route_geometry_builder_test {

using located_grid::Located_grid;

namespace Gdb = Vexa_runtimecore::Geodatabase;
namespace Geo = Vexa_runtimecore::Geometry;
namespace Na = Vexa_runtimecore::Network_analyst;

// The element travelling the whole edge between two neighbouring junctions.
Na::Traversal_element element_between(const Located_grid& grid, std::int64_t from, std::int64_t to)
{
    for (std::int32_t e = 1; e <= grid.grid.edge_count(); ++e) {
        const auto& edge = grid.grid.network.edges[static_cast<std::size_t>(e - 1)];
        if ((edge.from == from && edge.to == to) || (edge.from == to && edge.to == from)) {
            const bool along = edge.from == from;
            Na::Traversal_element element;
            element.edge_eid = along ? 2 * e - 1 : 2 * e;
            element.junction_eid = to;
            element.edge_source = { 0, e, along ? 0.0 : 1.0, along ? 1.0 : 0.0 };
            return element;
        }
    }
    ADD_FAILURE() << "no edge " << from << " - " << to;
    return {};
}

// x, y and m of every vertex.
using Vertices = std::vector<std::tuple<double, double, double>>;

void expect_vertices(const Geo::Polyline& line, const Vertices& expected)
{
    ASSERT_EQ(line.get_path_count(), 1);
    ASSERT_EQ(line.get_point_count(), static_cast<int>(expected.size()));
    for (int i = 0; i < line.get_point_count(); ++i) {
        SCOPED_TRACE(i);
        const auto& [x, y, m] = expected[static_cast<std::size_t>(i)];
        EXPECT_NEAR(line.get_xy(i).x, x, 1e-12);
        EXPECT_NEAR(line.get_xy(i).y, y, 1e-12);
        EXPECT_DOUBLE_EQ(line.get_attribute_as_dbl(Geo::Semantics::m, i, 0), m);
    }
}

struct Built
{
    Located_grid grid = located_grid::make_grid("route_geometry", 3, 6);
    Na::Traversal_result traversal { *grid.view->view };
    Na::Route_geometry_builder builder { grid.streets.network, nullptr, false };
    Na::Route_result result;
    std::vector<Na::Route_stop> stops;

    Built()
    {
        traversal.reset({ "Minutes" });
        result.geometry = std::make_shared<Geo::Polyline>();
        result.totals["Minutes"] = 5;
    }
    // Junctions 1 -> 2 -> 3: the first edge costs 2, the second 3 after a
    // turn of turn_cost, with a junction cost of 0.5 at junction 3.
    void bottom_row(double turn_cost, double added_cost)
    {
        Na::Traversal_element first = element_between(grid, 1, 2);
        first.edge_costs = { 2 };
        first.junction_costs = { 0 };
        Na::Traversal_element second = element_between(grid, 2, 3);
        second.turn_costs = { turn_cost };
        second.edge_costs = { 3 };
        second.junction_costs = { 0.5 };
        traversal.elements = { first, second };
        builder.build(traversal, result, "Minutes", stops, added_cost);
    }
    double x(std::int64_t junction) const { return grid.junction_xy(junction).x; }
};

TEST(Route_geometry_builder, SeamlessJoinsAndTheEndStep)
{
    Built built;
    built.bottom_row(0, 0);
    // The junction cost of the last element alone is a step at the end.
    expect_vertices(*built.result.geometry,
        { { built.x(1), 0, 5 }, { built.x(2), 0, 7 }, { built.x(3), 0, 10 }, { built.x(3), 0, 10.5 } });
}

// A piece starting at most 2^-42 above the route's last measure continues
// it; a larger step repeats the vertex.
TEST(Route_geometry_builder, MeasureStepsBelowTheToleranceJoinSeamlessly)
{
    for (const auto& [turn, points] : { std::pair { 0x1p-43, 4 }, { 0x1p-42, 4 }, { 0x1p-40, 5 } }) {
        SCOPED_TRACE(turn);
        Built built;
        built.bottom_row(turn, 0);
        EXPECT_EQ(built.result.geometry->get_point_count(), points);
    }
}

TEST(Route_geometry_builder, TurnCostRepeatsTheVertexWithAHigherMeasure)
{
    Built built;
    built.bottom_row(1, 0.25);
    expect_vertices(*built.result.geometry,
        { { built.x(1), 0, 5 }, { built.x(2), 0, 7 }, { built.x(2), 0, 8 }, { built.x(3), 0, 11 },
            { built.x(3), 0, 11.75 } });

    // A leg of one junction adds no shape; its stop's cost steps up the
    // route's last point.
    Na::Traversal_element junction;
    junction.junction_eid = 3;
    junction.junction_costs = { 0 };
    built.traversal.elements = { junction };
    built.builder.build(built.traversal, built.result, "Minutes", built.stops, 2);
    EXPECT_EQ(built.result.geometry->get_point_count(), 6);
    EXPECT_DOUBLE_EQ(built.result.geometry->get_attribute_as_dbl(Geo::Semantics::m, 5, 0), 13.75);
    EXPECT_THROW(built.builder.build(built.traversal, built.result, "Meters", built.stops, 0), std::runtime_error);
}

TEST(Route_geometry_builder, StraightLinesThroughTheSequencedStops)
{
    Built built;
    built.result.output_lines = 1;
    for (const auto& [x, sequence] : { std::pair { 1.0, 2 }, { 2.0, -1 }, { 3.0, 1 } }) {
        built.stops.emplace_back("stop", Geo::Point(x, 2 * x));
        built.stops.back().sequence = sequence;
    }
    built.builder.build(built.traversal, built.result, "Minutes", built.stops, 0);
    const Geo::Polyline& line = *built.result.geometry;
    ASSERT_EQ(line.get_point_count(), 2);
    EXPECT_EQ(line.get_xy(0).x, 3);
    EXPECT_EQ(line.get_xy(1).y, 2);

    built.stops[0].sequence = -1;
    built.builder.build(built.traversal, built.result, "Minutes", built.stops, 0);
    EXPECT_TRUE(built.result.geometry->is_empty());

    // Output lines 0: the polyline stays as it was.
    built.result.output_lines = 0;
    const auto before = built.result.geometry;
    built.bottom_row(0, 0);
    EXPECT_EQ(built.result.geometry, before);
    EXPECT_TRUE(before->is_empty());
}

} // namespace Route_geometry_builder_test
