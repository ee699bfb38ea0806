// Barriers turned into blocked elements and cost adjustments per directed
// edge, the problems they report, and the hierarchy junctions around them.

#include "network_analyst/locations/located_grid.h"

#include "network_analyst/locations/route_barriers.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace route_barriers_test {

namespace Gdb = Vexa_runtimecore::Geodatabase;
namespace Geo = Vexa_runtimecore::Geometry;
namespace Na = Vexa_runtimecore::Network_analyst;
using located_grid::rectangle;
using located_grid::spacing;

Na::Point_barrier on_edge(std::int64_t edge, bool side, std::int32_t curb_approach)
{
    Na::Point_barrier barrier(Geo::Point(0, 0));
    barrier.located = 1;
    barrier.network_location = { search_grid::edge_source, edge, 0.5, side };
    barrier.set_curb_approach(curb_approach);
    return barrier;
}

std::vector<std::int64_t> eids(const std::vector<Gdb::Edge_position>& positions)
{
    std::vector<std::int64_t> result;
    for (const auto& position : positions)
        result.push_back(position.eid);
    std::sort(result.begin(), result.end());
    return result;
}

// Curb approach 1 on the right side blocks only the against element; 2 on
// the right only the along one; 0 both.
TEST(route_barriers, PointBarriersBlockPerDirectedEdge)
{
    located_grid::Located_grid located = located_grid::make_grid("barriers_points", 4, 2);
    const struct
    {
        std::int32_t approach;
        bool side;
        std::vector<std::int64_t> blocked;
    } cases[] = { { 1, true, { 6 } }, { 1, false, { 5 } }, { 2, true, { 5 } }, { 0, true, { 5, 6 } } };
    for (const auto& c : cases) {
        Gdb::Barrier_elements blocked;
        Gdb::Cost_adjustments adjustments;
        Na::Problems errors;
        Na::apply_point_barriers(
            *located.view->view, { on_edge(3, c.side, c.approach) }, blocked, adjustments, nullptr, errors);
        EXPECT_EQ(eids(blocked.edge_points), c.blocked) << c.approach << c.side;
        EXPECT_TRUE(errors.empty());
    }
}

// A cost barrier naming a cost attribute and an unknown name: one point
// adjustment per direction and one kind 5; an unlocated barrier: kind 4
// first. Junction barriers block the junction and mark it near.
TEST(route_barriers, CostPointBarriersAndTheirProblems)
{
    located_grid::Located_grid located = located_grid::make_grid("barriers_costs", 4, 2);
    Na::Point_barrier cost = on_edge(3, true, 1);
    cost.barrier_type = 1;
    cost.set_added_cost("Minutes", 2.5);
    cost.set_added_cost("Nope", 1);
    Na::Point_barrier unlocated(Geo::Point(0, 0));
    Na::Point_barrier junction(Geo::Point(0, 0));
    junction.located = 1;
    junction.network_location = { search_grid::junction_source, 6, 0, true };
    Gdb::Barrier_elements blocked;
    Gdb::Cost_adjustments adjustments;
    Na::Problems errors;
    Na::Junction_set near;
    Na::apply_point_barriers(*located.view->view, { unlocated, cost, junction }, blocked, adjustments, &near, errors);
    ASSERT_EQ(adjustments.edge_points.size(), 1u);
    EXPECT_EQ(adjustments.edge_points[0].eid, 6);
    EXPECT_EQ(adjustments.edge_points[0].adjustment.attribute_index, search_grid::minutes);
    EXPECT_EQ(adjustments.edge_points[0].adjustment.type, Gdb::add_cost);
    EXPECT_EQ(adjustments.edge_points[0].adjustment.value, 2.5);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0].kind, 4);
    EXPECT_EQ(errors[0].indices, (std::vector<std::int32_t> { 0 }));
    EXPECT_EQ(errors[1].kind, 5);
    EXPECT_EQ(errors[1].indices, (std::vector<std::int32_t> { 1 }));
    EXPECT_EQ(blocked.junctions, (std::vector<std::int64_t> { 6 }));
    const auto& edge = located.grid.network.edges[2];
    EXPECT_TRUE(near.count(6) && near.count(edge.from) && near.count(edge.to));
}

// End to end over the settings: a restriction polygon around a whole edge
// blocks both its elements; a polygon over nothing is a kind 9 warning; a
// scaled-cost polyline with an unknown name is a kind 6 error.
TEST(route_barriers, PreparedBarriersFromTheSettings)
{
    located_grid::Located_grid located = located_grid::make_grid("barriers_prepared", 4, 2);
    const auto [a, b] = located.ends(3);
    const double margin = 0.1 * spacing;
    Na::Route_settings settings;
    settings.impedance_attribute_name = "Minutes";
    settings.use_hierarchy = true;
    settings.polygon_barriers.push_back(rectangle(std::min(a.x, b.x) - margin, std::min(a.y, b.y) - margin,
        std::max(a.x, b.x) + margin, std::max(a.y, b.y) + margin));
    settings.polygon_barriers.push_back(rectangle(50, 50, 51, 51));
    Geo::Polyline line;
    line.start_path(a.x - margin, a.y - margin);
    line.line_to(b.x + margin, b.y + margin);
    settings.polyline_barriers.emplace_back(line);
    settings.polyline_barriers[0].barrier_type = 1;
    settings.polyline_barriers[0].set_scale_factor("Furlongs", 2);
    Gdb::Barrier_elements blocked;
    Gdb::Cost_adjustments adjustments;
    Na::Junction_set hierarchy;
    Na::Problems errors;
    Na::Problems warnings;
    Na::prepare_barriers(located.streets.network, settings, blocked, adjustments, hierarchy, errors, warnings);
    std::vector<std::int64_t> edges = blocked.edges;
    std::sort(edges.begin(), edges.end());
    EXPECT_EQ(edges, (std::vector<std::int64_t> { 5, 6 }));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].kind, 6);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0].kind, 9);
    EXPECT_EQ(warnings[0].indices, (std::vector<std::int32_t> { 1 }));
    EXPECT_TRUE(settings.polygon_barriers[1].located);
    // 16 junctions within 15 steps of the barrier's junctions: all of them.
    EXPECT_EQ(hierarchy.size(), 16u);
}

// In the middle of a dense grid: the junction and the first 100 found,
// though many more lie within 15 steps.
TEST(route_barriers, HierarchyJunctionsStopAtOneHundredFound)
{
    located_grid::Located_grid located = located_grid::make_grid("barriers_hierarchy", 21, 4);
    Gdb::Transportation_network_view open(located.streets.network, 3);
    Na::Junction_set hierarchy;
    Na::build_hierarchy_junctions(open, { 10 * 21 + 11 }, hierarchy);
    EXPECT_EQ(hierarchy.size(), 101u);
    EXPECT_TRUE(hierarchy.count(10 * 21 + 11));
    Na::build_hierarchy_junctions(open, {}, hierarchy);
    EXPECT_TRUE(hierarchy.empty());
}

} // namespace route_barriers_test
