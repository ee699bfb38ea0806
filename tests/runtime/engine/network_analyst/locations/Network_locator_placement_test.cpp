// Where the locator takes its inputs and how far it moves the first stop:
// points and barriers in another spatial reference than the network's,
// distances in the units of a projected network, and the first stop moved
// ahead straight on along the located grid's rows and columns.

#include "network_analyst/locations/located_grid.h"

#include "network_analyst/locations/Network_locator.h"
#include "network_analyst/locations/Widening_search.h"

#include "geometry/projecting/project/Operator_project.h"
#include "geometry/spatial_reference/Projection_transformation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

namespace Network_locator_placement_test {

using located_grid::Located_grid;
using located_grid::make_grid;
using located_grid::spacing;

namespace Gdb = Vexa_runtimecore::Geodatabase;
namespace Geo = Vexa_runtimecore::Geometry;
namespace Na = Vexa_runtimecore::Network_analyst;

// Edge number of the neighbouring junctions a and b, and whether it is
// digitized from a to b.
std::pair<std::int32_t, bool> edge_between(const Located_grid& grid, std::int64_t a, std::int64_t b)
{
    for (std::int32_t e = 1; e <= grid.grid.edge_count(); ++e) {
        const auto& edge = grid.grid.network.edges[static_cast<std::size_t>(e - 1)];
        if ((edge.from == a && edge.to == b) || (edge.from == b && edge.to == a))
            return { e, edge.from == a };
    }
    ADD_FAILURE() << "no edge " << a << " - " << b;
    return { -1, false };
}

// The directed edge from junction a to b.
std::int64_t eid_from_to(const Located_grid& grid, std::int64_t a, std::int64_t b)
{
    const auto [edge, along] = edge_between(grid, a, b);
    return along ? 2 * edge - 1 : 2 * edge;
}

// The place at `travelled` of the way from junction a to b.
Na::Network_location travelling(const Located_grid& grid, std::int64_t a, std::int64_t b, double travelled)
{
    const auto [edge, along] = edge_between(grid, a, b);
    return { 0, edge, along ? travelled : 1 - travelled, along };
}

void expect_location(const Na::Network_location& actual, const Na::Network_location& expected)
{
    EXPECT_EQ(actual.source_index, expected.source_index);
    EXPECT_EQ(actual.source_object_id, expected.source_object_id);
    EXPECT_NEAR(actual.position, expected.position, 1e-6);
    EXPECT_EQ(actual.side_of_edge, expected.side_of_edge);
}

Geo::Point_2D to_mercator(const Geo::Point_2D& degrees)
{
    const auto transformation = Geo::Projection_transformation::create(
        Geo::Spatial_reference::create_from_wkid(4326), Geo::Spatial_reference::create_from_wkid(3857));
    Geo::Point_2D out;
    Geo::Operator_project::local()->transform(transformation, &degrees, 1, &out);
    return out;
}

// Edges of 100 m on a 5 x 5 grid: from the middle of 3 -> 4 the walk runs
// east to the corner junction 5, where straight on is north.
TEST(Network_locator, MovesAheadStraightOnFromEdgeToEdge)
{
    Located_grid grid = make_grid("locator_move_ahead", 5, 3, { 0, 100 });
    Na::Network_locator locator = grid.locator();
    EXPECT_EQ(locator.next_straight_edge(eid_from_to(grid, 1, 2)), eid_from_to(grid, 2, 3));
    EXPECT_EQ(locator.next_straight_edge(eid_from_to(grid, 4, 5)), eid_from_to(grid, 5, 10));
    const Na::Network_location start = travelling(grid, 3, 4, 0.5);
    const bool east = start.side_of_edge;
    for (const auto& [metres, expected] :
        { std::pair { 30.0, travelling(grid, 3, 4, 0.8) }, std::pair { 130.0, travelling(grid, 4, 5, 0.8) },
            std::pair { 230.0, travelling(grid, 5, 10, 0.8) }, std::pair { 930.0, travelling(grid, 22, 21, 0.8) } }) {
        SCOPED_TRACE(metres);
        expect_location(locator.move_ahead(start, east, metres), expected);
    }
    // Round and round the rim: after as many edges as the grid has, the
    // walk ends at the end of one.
    const Na::Network_location far = locator.move_ahead(start, east, 1e300);
    EXPECT_EQ(far.source_index, 0);
    EXPECT_TRUE(far.position == 0 || far.position == 1) << far.position;

    // The first stop only, by the look-ahead product, in the direction the
    // bearing found (east whichever way the road is digitized).
    Na::Network_locator ahead(*grid.view->view, "Minutes", nullptr, nullptr, 90, 30, { 10, 23 });
    const Geo::Point_2D beside { 2.5 * spacing, 0.05 * spacing };
    std::vector<Na::Route_stop> stops { Na::Route_stop("first", Geo::Point(beside.x, beside.y)),
        Na::Route_stop("second", Geo::Point(beside.x, beside.y)) };
    ahead.locate_stops(stops, true);
    expect_location(stops[0].network_location, travelling(grid, 5, 10, 0.8));
    EXPECT_NEAR(stops[0].located_point->get_x(), 4 * spacing, 1e-9);
    EXPECT_NEAR(stops[0].located_point->get_y(), 0.8 * spacing, 1e-9);
    EXPECT_EQ(stops[1].network_location.source_object_id, edge_between(grid, 3, 4).first);

    // Without an attribute in linear units there is nothing to measure by.
    Located_grid minutes_only = make_grid("locator_no_length", 3, 3, { 0 });
    EXPECT_THROW(minutes_only.locator().move_ahead(travelling(minutes_only, 1, 2, 0.5), true, 10), std::runtime_error);
}

// Stops and barriers given in Web Mercator land where their degrees do.
TEST(Network_locator, InputsAreProjectedIntoTheNetworksReference)
{
    Located_grid grid = make_grid("locator_projected_input", 4, 12);
    Na::Network_locator degrees = grid.locator();
    Na::Network_locator mercator(
        *grid.view->view, "Minutes", Geo::Spatial_reference::create_from_wkid(3857), nullptr, -1, -1, { 0, 0 });
    for (const Geo::Point_2D at :
        { Geo::Point_2D { 1.3 * spacing, 0.2 * spacing }, { 2.9 * spacing, 2.4 * spacing } }) {
        const Geo::Point_2D m = to_mercator(at);
        std::vector<Na::Route_stop> given { Na::Route_stop("degrees", Geo::Point(at.x, at.y)) };
        std::vector<Na::Route_stop> projected { Na::Route_stop("metres", Geo::Point(m.x, m.y)) };
        degrees.locate_stops(given, true);
        mercator.locate_stops(projected, true);
        ASSERT_EQ(projected[0].located, 1);
        expect_location(projected[0].network_location, given[0].network_location);
        EXPECT_NEAR(projected[0].distance_to_network, given[0].distance_to_network, 1e-6);
    }
    const auto box = [&](const auto& corner) {
        const Geo::Point_2D low = corner({ 0.9 * spacing, -0.1 * spacing });
        const Geo::Point_2D high = corner({ 2.1 * spacing, 0.1 * spacing });
        return located_grid::rectangle(low.x, low.y, high.x, high.y);
    };
    std::vector<Na::Line_barrier> in_degrees { box([](Geo::Point_2D p) { return p; }) };
    std::vector<Na::Line_barrier> in_metres { box(to_mercator) };
    degrees.locate_line_and_polygon_barriers(in_degrees, true);
    mercator.locate_line_and_polygon_barriers(in_metres, true);
    auto sorted = [](std::vector<std::int32_t> eids) {
        std::sort(eids.begin(), eids.end());
        return eids;
    };
    EXPECT_FALSE(in_degrees[0].covered_edges.empty());
    EXPECT_EQ(sorted(in_metres[0].covered_edges), sorted(in_degrees[0].covered_edges));
    // The caller's barrier keeps its own coordinates.
    Geo::Envelope_2D kept;
    in_metres[0].geometry->query_envelope_2D(kept);
    EXPECT_GT(kept.xmax, 100);
}

// In a network projected in US survey feet, distances come back in metres:
// a stop half a foot below the grid lies 0.5 x 0.3048006 m from it (within
// the file's resolution).
TEST(Network_locator, ProjectedUnitsConvertToMetres)
{
    Located_grid grid = make_grid("locator_feet", 3, 4, { 0, 0, 2227 });
    Na::Network_locator locator = grid.locator();
    EXPECT_FALSE(locator.geographic());
    const Na::Network_locator::Point_location found = locator.locate_point({ 0.5 * spacing, -0.5 }, 0, -1, -1);
    ASSERT_EQ(found.located, 1);
    EXPECT_NEAR(found.distance, 0.5 * 1200.0 / 3937.0, 2e-4);
}

} // namespace Network_locator_placement_test
