// Item geometry over a real leg: element shapes cut by the SHAPE evaluator
// from the features of a route fixture, read through the fixed slots as
// the directions engine fills them, and projected beside PROJ.

#include "network_analyst/directions/evaluation/Eid_evaluator.h"
#include "network_analyst/directions/evaluation/Evaluation_context.h"
#include "network_analyst/directions/evaluation/Records_count_evaluator.h"
#include "network_analyst/directions/evaluation/Shape_evaluator.h"
#include "network_analyst/directions/evaluation/fixture_route.h"
#include "network_analyst/directions/text/Item_geometry_builder.h"
#include "network_analyst/directions/text/item_headings.h"
#include "network_analyst/directions/text/item_leg.h"
#include "network_analyst/records/Route_settings.h"

#include "geometry/base/vertex_semantics.h"
#include "geometry/model/Point.h"
#include "geometry/multi_vertex/Polyline.h"
#include "geometry/spatial_reference/Spatial_reference.h"

#include <gtest/gtest.h>
#include <proj.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Item_geometry_route_test {

namespace Geo = Vexa_runtimecore::Geometry;
namespace Na = Vexa_runtimecore::Network_analyst;
using item_leg::item;
using item_leg::Points;

// Owns everything a geometry builder reads from one loaded route: the route, the settings, three
// primed evaluators and the recognition data made over them.
struct Real_leg
{
    Real_leg(const std::string& name, std::int32_t output_lines)
        : route(fixture_route::load_route(name, std::string(DIRECTIONS_ROUTE_FIXTURES) + "/item_geometry.json"))
    {
        // The settings are filled before priming, because the evaluators receive them through the
        // context as a pointer.
        settings.output_lines = output_lines;
        settings.impedance_attribute_name = "Minutes";
        // The context is local to the constructor, but what it points to, the traversal and the
        // settings, belongs to members and lives on with the leg.
        Na::Evaluation_context context;
        context.traversal = route->traversal.get();
        context.settings = &settings;
        // The casts give the braced list a single element type; three pointers to different
        // evaluator classes would not deduce one.
        for (Na::Evaluator_observer* evaluator : { static_cast<Na::Evaluator_observer*>(&count),
                 static_cast<Na::Evaluator_observer*>(&eid), static_cast<Na::Evaluator_observer*>(&shape) })
            evaluator->prime(context);
        // Slots are found by position, so the list must reach index 12 for the shapes. The ten
        // slots not assigned below stay null.
        list.assign(13, nullptr);
        list[0] = &count;
        list[9] = &eid;
        list[12] = &shape;
        data = std::make_unique<Na::Recognition_data>(list, std::vector<std::string> {}, std::vector<std::string> {});
    }

    Na::Item_geometry_builder builder(std::shared_ptr<Geo::Spatial_reference> output = nullptr) const
    {
        // The same output_lines value that the evaluators were primed with is the builder's shape
        // type, 1 for straight lines and 2 for true shapes. Without an output reference the
        // builder leaves coordinates in longitude and latitude, though the network reference is
        // always given.
        return Na::Item_geometry_builder(
            *data, settings.output_lines, Geo::Spatial_reference::create_from_wkid(4326), std::move(output));
    }

    std::unique_ptr<fixture_route::Loaded_route> route;
    Na::Route_settings settings;
    Na::Records_count_evaluator count;
    Na::Eid_evaluator eid;
    Na::Shape_evaluator shape;
    // Holds raw pointers to the evaluators above, so a leg has to stay where it was built: a moved
    // one would still point into the old object.
    Na::Recognition_data::Evaluator_list list;
    std::unique_ptr<Na::Recognition_data> data;
};

// The geodatabase keeps coordinates on its grid.
void expect_points(
    const Geo::Geometry& geometry, const Points& expected, const std::string& where, double tolerance = 1e-9)
{
    // A point is treated as a list of one vertex, so callers check points and lines alike. Any
    // other geometry type makes the reference cast throw.
    Points found;
    if (const auto* point = dynamic_cast<const Geo::Point*>(&geometry))
        found.emplace_back(point->get_x(), point->get_y());
    else
        for (int k = 0; k < dynamic_cast<const Geo::Polyline&>(geometry).get_point_count(); ++k) {
            const auto xy = dynamic_cast<const Geo::Polyline&>(geometry).get_xy(k);
            found.emplace_back(xy.x, xy.y);
        }
    // The sizes must agree before the loop indexes both lists. A failure here leaves only this
    // helper, and the calling test goes on.
    ASSERT_EQ(found.size(), expected.size()) << where;
    for (std::size_t k = 0; k < found.size(); ++k) {
        EXPECT_NEAR(found[k].first, expected[k].first, tolerance) << where << " vertex " << k;
        EXPECT_NEAR(found[k].second, expected[k].second, tolerance) << where << " vertex " << k;
    }
}

TEST(Item_geometry_route, both_shape_types_span_the_elements_that_the_item_covers)
{
    const Real_leg straight("item_geometry_straight", 1);
    const Real_leg shaped("item_geometry_shaped", 2);
    // Elements 1 to 3 lie on edges: 1 bends from (0, 0) to (0, 0.001), 2 runs east to (0.001,
    // 0.001) and 3 north to (0.001, 0.002). The second item ends at offset 0.0 of element 3, so it
    // takes nothing of that element and stops at (0.001, 0.001).
    const Na::Recognized_item whole = item(0, 0.0, 3, 1.0);
    const Na::Recognized_item turn = item(1, 0.0, 3, 0.0);
    expect_points(*straight.builder().item_polyline(whole), { { 0, 0 }, { 0.001, 0.002 } }, "straight leg");
    expect_points(*shaped.builder().item_polyline(whole),
        { { 0, 0 }, { -0.0002, 0.0005 }, { 0, 0.001 }, { 0.001, 0.001 }, { 0.001, 0.002 } }, "shaped leg");
    expect_points(*straight.builder().item_polyline(turn), { { 0, 0 }, { 0.001, 0.001 } }, "straight turn");
    expect_points(*shaped.builder().item_polyline(turn),
        { { 0, 0 }, { -0.0002, 0.0005 }, { 0, 0.001 }, { 0.001, 0.001 } }, "shaped turn");
    // The stops at either end; the leg's first element lies on no edge.
    expect_points(*shaped.builder().item_polyline(item(3, 1.0, 3, 1.0)), { { 0.001, 0.002 } }, "arrival");
    // Element 0 has no shape, so the departure point comes from the start of element 1. The event
    // point of the same item, checked next, has no such fallback and is null.
    expect_points(*shaped.builder().item_polyline(item(0, 0.0, 0, 0.0)), { { 0, 0 } }, "departure");
    EXPECT_EQ(shaped.builder().event_point(item(0, 0.0, 0, 0.0)), nullptr);
    // The offset 0.5 plays no part: the event is the first vertex of element 3, not its middle at
    // (0.001, 0.0015).
    expect_points(*shaped.builder().event_point(item(3, 0.5, 3, 0.5)), { { 0.001, 0.001 } }, "event");

    // The heading of a straight line is that of the route shapes it spans.
    const Na::Recognized_item east = item(2, 0.0, 2, 1.0);
    for (const Na::Recognized_item* spanned : { &turn, &east }) {
        // One heading is taken from the end vertices of the finished line, the other from the
        // element shapes, so they agree only if both pick the same first and last element. That
        // gives 45 degrees for the turn and 90 for the element running east.
        const double heading = Na::geometry_heading(*straight.builder().item_polyline(*spanned));
        EXPECT_NEAR(heading, Na::shape_heading(*straight.data, *spanned), 1e-9);
    }
    EXPECT_NEAR(Na::shape_heading(*shaped.data, east), 90, 1e-9);
}

// PROJ, the peer, is the oracle of the projected vertices.
TEST(Item_geometry_route, a_leg_in_geographic_coordinates_is_given_in_the_output_reference)
{
    const Real_leg shaped("item_geometry_projected", 2);
    const Real_leg straight("item_geometry_projected_straight", 1);
    const auto utm = Geo::Spatial_reference::create_from_wkid(32631);
    PJ_CONTEXT* context = proj_context_create();
    PJ* raw = proj_create_crs_to_crs(context, "EPSG:4326", "EPSG:32631", nullptr);
    // EPSG:4326 puts latitude first in PROJ. Normalizing returns a new object that takes longitude
    // first, as the lambda below passes it, which is why the raw one is destroyed separately.
    PJ* transformation = proj_normalize_for_visualization(context, raw);
    proj_destroy(raw);
    ASSERT_NE(transformation, nullptr);
    const auto expected = [&](double longitude, double latitude) {
        const PJ_COORD c = proj_trans(transformation, PJ_FWD, proj_coord(longitude, latitude, 0, 0));
        return std::pair { c.xy.x, c.xy.y };
    };
    // The vertices as stored (on the geodatabase's grid) go to PROJ. The
    // engine's transverse Mercator and PROJ's part by some 3 µm here, 166 km
    // from the zone's central meridian.
    for (const Real_leg* leg : { &shaped, &straight }) {
        const Na::Recognized_item whole = item(0, 0.0, 3, 1.0);
        // Held in a variable because the reference taken from it on the next line is used through
        // the whole loop.
        const auto unprojected = leg->builder().item_polyline(whole);
        const auto& stored = dynamic_cast<const Geo::Polyline&>(*unprojected);
        Points oracle;
        for (int k = 0; k < stored.get_point_count(); ++k)
            oracle.push_back(expected(stored.get_xy(k).x, stored.get_xy(k).y));
        // Both lines come from the same cut, so vertices pair up by index: five for true shapes,
        // two for straight lines. The tolerance is in metres here, 10 µm, which leaves room for
        // the difference of some 3 µm between the two projections.
        expect_points(*leg->builder(utm).item_polyline(whole), oracle, "UTM", 1e-5);
    }
    // Measures come along into the output reference.
    const auto projected = shaped.builder(utm).item_polyline(item(0, 0.0, 3, 1.0));
    // Only the presence of measures is checked, not their values.
    EXPECT_TRUE(dynamic_cast<const Geo::Polyline&>(*projected).has_attribute(Geo::Semantics::m));
    // Event points stay in the network's reference.
    expect_points(*shaped.builder(utm).event_point(item(3, 0.5, 3, 0.5)), { { 0.001, 0.001 } }, "event");
    // The transformation was created in this context, so it goes first.
    proj_destroy(transformation);
    proj_context_destroy(context);
}

} // namespace Item_geometry_route_test
