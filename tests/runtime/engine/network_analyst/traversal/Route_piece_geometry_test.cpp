// Pieces of route geometry cut from source features: one-path cuts over the
// cached lengths in both directions, the snap to a vertex just ahead,
// measures by distance, and multi-path features through the sub-curve
// operator; the shapes of route elements and of the edges met at their
// junctions over the located grid's features.

#include "network_analyst/locations/located_grid.h"
#include "network_analyst/support/expect_runtime_error.h"
#include "network_analyst/view/view_fixture.h"

#include "network_analyst/traversal/Traversal_result.h"

#include "geometry/base/vertex_semantics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace Route_piece_geometry_test {

namespace Gdb = Vexa_runtimecore::Geodatabase;
namespace Geo = Vexa_runtimecore::Geometry;
using Vexa_runtimecore::Network_analyst::Traversal_element;
using Vexa_runtimecore::Network_analyst::Traversal_result;

struct Cutter
{
    view_fixture::Streets streets = view_fixture::make_streets("route_pieces");
    Gdb::Transportation_network_view view { streets.network, 3 };
    Traversal_result result { view };
    std::int64_t next_object_id = 1;

    // Each cut as another feature, so that the length cache starts afresh.
    const Geo::Polyline& cut(
        const Geo::Polyline& feature, double from, double to, bool measures = false, double m0 = 0, double m1 = 0)
    {
        outputs.push_back(std::make_unique<Geo::Polyline>());
        result.cut_source_geometry(feature, *outputs.back(), measures, { 0, next_object_id++, from, to }, m0, m1);
        return *outputs.back();
    }
    std::vector<std::unique_ptr<Geo::Polyline>> outputs;
};

std::unique_ptr<Geo::Polyline> corner()
{
    auto feature = std::make_unique<Geo::Polyline>();
    feature->start_path(0, 0);
    feature->line_to(10, 0);
    feature->line_to(10, 10);
    return feature;
}

std::vector<std::pair<double, double>> points(const Geo::Polyline& line)
{
    std::vector<std::pair<double, double>> result;
    for (int i = 0; i < line.get_point_count(); ++i)
        result.emplace_back(line.get_xy(i).x, line.get_xy(i).y);
    return result;
}

using Points = std::vector<std::pair<double, double>>;

TEST(Route_piece_geometry, OnePathCutsInTravelOrder)
{
    Cutter cutter;
    const auto owned = corner();
    const Geo::Polyline& feature = *owned;
    EXPECT_EQ(points(cutter.cut(feature, 0.25, 0.75)), (Points { { 5, 0 }, { 10, 0 }, { 10, 5 } }));
    EXPECT_EQ(points(cutter.cut(feature, 0.75, 0.25)), (Points { { 10, 5 }, { 10, 0 }, { 5, 0 } }));
    // Starting exactly at the corner: no repeated vertex.
    EXPECT_EQ(points(cutter.cut(feature, 0.5, 1)), (Points { { 10, 0 }, { 10, 10 } }));
    EXPECT_EQ(points(cutter.cut(feature, 0, 1)), (Points { { 0, 0 }, { 10, 0 }, { 10, 10 } }));
    EXPECT_EQ(points(cutter.cut(feature, 1, 0)), (Points { { 10, 10 }, { 10, 0 }, { 0, 0 } }));
    // The same feature twice: the cached lengths give the same cut.
    Geo::Polyline out;
    for (int i = 0; i < 2; ++i) {
        cutter.result.cut_source_geometry(feature, out, false, { 0, 99, 0.25, 0.75 }, 0, 0);
        EXPECT_EQ(points(out), (Points { { 5, 0 }, { 10, 0 }, { 10, 5 } }));
    }
}

// A cut point up to 1e-6 before a vertex takes the vertex; one just after
// it lies on the next segment.
TEST(Route_piece_geometry, CutPointsJustBeforeAVertexSnapToIt)
{
    Cutter cutter;
    const auto owned = corner();
    const Geo::Polyline& feature = *owned;
    const double before = 0.5 - 0.5e-6 / 20;
    EXPECT_EQ(points(cutter.cut(feature, before, 1)), (Points { { 10, 0 }, { 10, 10 } }));
    const Geo::Polyline& after = cutter.cut(feature, 0.5 + 1e-5 / 20, 1);
    ASSERT_EQ(after.get_point_count(), 2);
    EXPECT_NEAR(after.get_xy(0).y, 1e-5, 1e-12);
}

TEST(Route_piece_geometry, MeasuresRunByDistance)
{
    Cutter cutter;
    const auto corner = Route_piece_geometry_test::corner();
    const Geo::Polyline& measured = cutter.cut(*corner, 0.25, 0.75, true, 100, 120);
    ASSERT_EQ(measured.get_point_count(), 3);
    const double expected[] = { 100, 110, 120 };
    for (int i = 0; i < 3; ++i)
        EXPECT_DOUBLE_EQ(measured.get_attribute_as_dbl(Geo::Semantics::m, i, 0), expected[i]) << i;
    const Geo::Polyline& back = cutter.cut(*corner, 0.75, 0.25, true, 0, 10);
    EXPECT_DOUBLE_EQ(back.get_attribute_as_dbl(Geo::Semantics::m, 1, 0), 5);
    // Without the flag only the first point gets m0.
    const Geo::Polyline& plain = cutter.cut(*corner, 0.25, 0.75, false, 7, 9);
    EXPECT_DOUBLE_EQ(plain.get_attribute_as_dbl(Geo::Semantics::m, 0, 0), 7);
}

// Two paths go through the sub-curve operator and get end measures even
// without the flag; a one-vertex path cuts to nothing.
TEST(Route_piece_geometry, MultiPathAndDegenerateFeatures)
{
    Cutter cutter;
    Geo::Polyline two_paths;
    two_paths.start_path(0, 0);
    two_paths.line_to(10, 0);
    two_paths.start_path(20, 0);
    two_paths.line_to(30, 0);
    const Geo::Polyline& part = cutter.cut(two_paths, 0.75, 0.25, false, 1, 2);
    ASSERT_EQ(part.get_path_count(), 2);
    const int last = part.get_point_count() - 1;
    // Each path turned round in its place.
    EXPECT_EQ(part.get_xy(0).x, 10);
    EXPECT_EQ(part.get_xy(1).x, 5);
    EXPECT_EQ(part.get_xy(last).x, 20);
    EXPECT_DOUBLE_EQ(part.get_attribute_as_dbl(Geo::Semantics::m, 0, 0), 1);
    EXPECT_DOUBLE_EQ(part.get_attribute_as_dbl(Geo::Semantics::m, last, 0), 2);

    Geo::Polyline lone;
    lone.start_path(3, 3);
    EXPECT_EQ(cutter.cut(lone, 0.2, 0.6).get_point_count(), 0);
}

Geo::Point_2D along(const std::pair<Geo::Point_2D, Geo::Point_2D>& ends, double fraction)
{
    return { ends.first.x + fraction * (ends.second.x - ends.first.x),
        ends.first.y + fraction * (ends.second.y - ends.first.y) };
}

void expect_at(const Geo::Point_2D& actual, const Geo::Point_2D& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-12);
    EXPECT_NEAR(actual.y, expected.y, 1e-12);
}

// Element 0 covers edge 1 whole and ends at its junction; element 1 runs
// against edge 2 from 0.75 to 0.25; element 2 is a junction only.
TEST(Route_piece_geometry, ElementAndAdjacencyShapesFollowTravel)
{
    located_grid::Located_grid grid = located_grid::make_grid("route_piece_shapes", 4, 11);
    Traversal_result result(*grid.view->view);
    result.reset({ "Minutes" });
    Traversal_element whole;
    whole.edge_eid = 1;
    whole.junction_eid = grid.grid.to_junction(1);
    whole.edge_source = { 0, 1, 0, 1 };
    Traversal_element against;
    against.edge_eid = 4;
    against.edge_source = { 0, 2, 0.75, 0.25 };
    Traversal_element junction_only;
    junction_only.junction_eid = 3;
    result.elements = { whole, against, junction_only };

    // Read first from its own query, then from the bulk values.
    for (const bool bulk : { false, true }) {
        SCOPED_TRACE(bulk);
        if (bulk) {
            result.add_traversed_source_object({ 0, 2 });
            result.run_source_queries({ 0 });
        }
        Geo::Polyline out;
        result.get_element_geometry(1, out, true, 10, 20);
        ASSERT_EQ(out.get_point_count(), 2);
        expect_at(out.get_xy(0), along(grid.ends(2), 0.75));
        expect_at(out.get_xy(1), along(grid.ends(2), 0.25));
        EXPECT_DOUBLE_EQ(out.get_attribute_as_dbl(Geo::Semantics::m, 0, 0), 10);
        EXPECT_DOUBLE_EQ(out.get_attribute_as_dbl(Geo::Semantics::m, 1, 0), 20);
    }
    Geo::Polyline out;
    result.get_element_geometry(0, out, false, 0, 0);
    ASSERT_EQ(out.get_point_count(), 2);
    expect_at(out.get_xy(0), grid.ends(1).first);
    expect_at(out.get_xy(1), grid.ends(1).second);
    expect_runtime_error("Unable to retrieve the requested source object information",
        [&] { result.get_element_geometry(2, out, false, 0, 0); });

    // Edges leaving the junction start at it, edges entering it end there;
    // each is its whole feature, in the direction of travel.
    const Geo::Point_2D junction = grid.junction_xy(whole.junction_eid);
    const std::int32_t count = result.get_adjacency_count(0);
    ASSERT_GT(count, 1);
    for (std::int32_t k = 0; k < count; ++k) {
        SCOPED_TRACE(k);
        const Gdb::Edge_range edge = result.get_adjacency(0, k);
        const Gdb::Source_object_range range = grid.view->view->get_source_object_range_for_edge(edge);
        const auto feature = static_cast<std::int32_t>(range.object_id);
        result.get_adjacency_geometry(0, k, out, 5, 9);
        ASSERT_EQ(out.get_point_count(), 2);
        const bool leaving = result.is_adjacency_of_own_edge(0, k);
        expect_at(out.get_xy(leaving ? 0 : 1), junction);
        expect_at(out.get_xy(0), along(grid.ends(feature), range.from_position));
        expect_at(out.get_xy(1), along(grid.ends(feature), range.to_position));
        EXPECT_DOUBLE_EQ(out.get_attribute_as_dbl(Geo::Semantics::m, 0, 0), 5);
        EXPECT_TRUE(std::isnan(out.get_attribute_as_dbl(Geo::Semantics::m, 1, 0)));
    }
}

} // namespace Route_piece_geometry_test
