// Item polylines and points cut from whole element shapes, in straight
// lines or true shapes, projected into the output reference when both
// references are given; event points stay in the network's reference.

#include "network_analyst/directions/text/Item_geometry_builder.h"

#include "network_analyst/directions/text/item_leg.h"

#include "common/errors/Common_exceptions.h"
#include "geometry/base/vertex_semantics.h"
#include "geometry/model/Point.h"
#include "geometry/multi_vertex/Polyline.h"
#include "geometry/spatial_reference/Spatial_reference.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Item_geometry_builder_test {

namespace Common = Vexa_runtimecore::Common;
namespace Geo = Vexa_runtimecore::Geometry;
namespace Na = Vexa_runtimecore::Network_analyst;
using item_leg::item;
using item_leg::Points;

// Element 0 lies on no edge; 1 to 4 run on from the origin.
const std::vector<Points> leg_shapes { {}, { { 0, 0 }, { 10, 0 }, { 10, 10 } }, { { 10, 10 }, { 20, 10 } },
    { { 20, 10 }, { 20, 20 }, { 30, 20 } }, { { 30, 20 }, { 30, 30 } } };

Points points(const Na::Item_geometry_builder::Geometry_handle& geometry)
{
    Points out;
    if (const auto* point = dynamic_cast<const Geo::Point*>(geometry.get())) {
        out.emplace_back(point->get_x(), point->get_y());
        return out;
    }
    const auto& line = dynamic_cast<const Geo::Polyline&>(*geometry);
    for (int k = 0; k < line.get_point_count(); ++k)
        out.emplace_back(line.get_xy(k).x, line.get_xy(k).y);
    return out;
}

Na::Item_geometry_builder builder(item_leg::Leg& leg, std::int32_t shape_type)
{
    return Na::Item_geometry_builder(*leg.data, shape_type, nullptr, nullptr);
}

struct Item_case
{
    std::string name;
    item_leg::Span span;
    Points straight;
    Points shaped;
};

TEST(Item_geometry_builder, straight_lines_and_true_shapes_cover_the_same_whole_elements)
{
    item_leg::Leg leg(leg_shapes);
    const Points through_three { { 0, 0 }, { 10, 0 }, { 10, 10 }, { 20, 10 }, { 20, 20 }, { 30, 20 } };
    const std::vector<Item_case> cases {
        { "ends at 1.0 of element 3", item_leg::Span { 1, 0.0, 3, 1.0 }, { { 0, 0 }, { 30, 20 } }, through_three },
        { "ends at 0.0 of element 4", item_leg::Span { 1, 0.0, 4, 0.0 }, { { 0, 0 }, { 30, 20 } }, through_three },
        { "begins on no edge", item_leg::Span { 0, 0.0, 2, 1.0 }, { { 0, 0 }, { 20, 10 } },
            { { 0, 0 }, { 10, 0 }, { 10, 10 }, { 20, 10 } } },
        { "begins inside an element", item_leg::Span { 2, 0.5, 4, 1.0 }, { { 10, 10 }, { 30, 30 } },
            { { 10, 10 }, { 20, 10 }, { 20, 20 }, { 30, 20 }, { 30, 30 } } },
        // A straight line never runs back from the first element to the one
        // before it: an item inside one element spans that element.
        { "within one element", item_leg::Span { 2, 0.5, 2, 0.8 }, { { 10, 10 }, { 20, 10 } },
            { { 10, 10 }, { 20, 10 } } },
        // A straight line ends with the last element ended; a true shape
        // takes the element it ends in whole.
        { "ends inside an element", item_leg::Span { 1, 0.0, 3, 0.5 }, { { 0, 0 }, { 20, 10 } }, through_three },
        { "covers only the element on no edge", item_leg::Span { 0, 0.0, 1, 0.0 }, {}, {} },
    };
    const auto straight = builder(leg, 1);
    const auto shaped = builder(leg, 2);
    for (const Item_case& c : cases) {
        EXPECT_EQ(points(straight.item_polyline(item(c.span))), c.straight) << c.name;
        EXPECT_EQ(points(shaped.item_polyline(item(c.span))), c.shaped) << c.name;
        EXPECT_EQ(builder(leg, 0).item_polyline(item(c.span)), nullptr) << c.name;
    }
}

TEST(Item_geometry_builder, a_straight_line_ends_on_the_last_element_with_a_shape)
{
    // A leg that ends on a junction: its last element lies on no edge.
    item_leg::Leg leg({ { { 0, 0 }, { 10, 0 } }, { { 10, 0 }, { 10, 10 } }, {} });
    const Na::Recognized_item whole = item(0, 0.0, 2, 1.0);
    EXPECT_EQ(points(builder(leg, 1).item_polyline(whole)), (Points { { 0, 0 }, { 10, 10 } }));
    EXPECT_EQ(points(builder(leg, 2).item_polyline(whole)), (Points { { 0, 0 }, { 10, 0 }, { 10, 10 } }));
}

TEST(Item_geometry_builder, an_item_of_no_extent_is_the_point_at_its_end_of_the_element)
{
    item_leg::Leg leg(leg_shapes);
    struct Case
    {
        item_leg::Span span;
        Points expected;
    };
    const std::vector<Case> cases {
        { item_leg::Span { 2, 1.0, 2, 1.0 }, { { 20, 10 } } },
        { item_leg::Span { 2, 0.0, 2, 0.0 }, { { 10, 10 } } },
        // The same position spelt as the end of the element before.
        { item_leg::Span { 2, 1.0, 3, 0.0 }, { { 20, 10 } } },
        // From an element on no edge the next on an edge answers.
        { item_leg::Span { 0, 1.0, 0, 1.0 }, { { 10, 10 } } },
        { item_leg::Span { 0, 0.0, 0, 0.0 }, { { 0, 0 } } },
    };
    for (const std::int32_t shape_type : { 1, 2 }) {
        const auto built = builder(leg, shape_type);
        for (const Case& c : cases) {
            const auto geometry = built.item_polyline(item(c.span));
            ASSERT_NE(dynamic_cast<const Geo::Point*>(geometry.get()), nullptr);
            EXPECT_EQ(points(geometry), c.expected)
                << shape_type << " at " << c.span.begin << " + " << c.span.begin_offset;
        }
    }
}

TEST(Item_geometry_builder, nothing_without_an_element_on_an_edge_and_an_error_past_the_leg)
{
    item_leg::Leg no_edges({ {}, {} });
    for (const std::int32_t shape_type : { 1, 2 }) {
        EXPECT_EQ(builder(no_edges, shape_type).item_polyline(item(0, 0.0, 1, 1.0)), nullptr);
        EXPECT_EQ(builder(no_edges, shape_type).event_point(item(1, 0.0, 1, 0.0)), nullptr);
    }
    item_leg::Leg leg(leg_shapes);
    EXPECT_EQ(builder(leg, 2).item_polyline(item(7, 0.0, 8, 0.0)), nullptr);
    // An end beyond the leg's elements or a begin before them is a stale
    // item, never a read outside the shapes.
    EXPECT_THROW(builder(leg, 1).item_polyline(item(1, 0.0, 6, 1.0)), Common::Out_of_range_exception);
    EXPECT_THROW(builder(leg, 2).item_polyline(item(1, 0.0, 6, 1.0)), Common::Out_of_range_exception);
    EXPECT_THROW(builder(leg, 2).item_polyline(item(-1, 0.0, 1, 1.0)), Common::Out_of_range_exception);
    EXPECT_THROW(builder(leg, 1).event_point(item(-1, 0.0, 1, 1.0)), Common::Out_of_range_exception);
}

TEST(Item_geometry_builder, true_shapes_keep_the_z_and_measures_of_their_elements)
{
    item_leg::Leg leg({ { { 0, 0 }, { 1, 0 } }, { { 1, 0 }, { 2, 0 }, { 3, 0 } } });
    double value = 0;
    for (const auto& handle : leg.values.shapes) {
        auto& line = dynamic_cast<Geo::Polyline&>(*handle);
        for (const int semantics : { Geo::Semantics::z, Geo::Semantics::m }) {
            line.add_attribute(semantics);
            for (int k = 0; k < line.get_point_count(); ++k)
                line.set_attribute(semantics, k, 0, value + k);
        }
        value += line.get_point_count() - 1;
    }
    const auto geometry = builder(leg, 2).item_polyline(item(0, 0.0, 1, 1.0));
    const auto& line = dynamic_cast<const Geo::Polyline&>(*geometry);
    ASSERT_EQ(line.get_point_count(), 4);
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(line.get_attribute_as_dbl(Geo::Semantics::z, k, 0), k);
        EXPECT_EQ(line.get_attribute_as_dbl(Geo::Semantics::m, k, 0), k);
    }
    // The element shapes, shared with SHAPE's other readers, are untouched.
    EXPECT_EQ(dynamic_cast<const Geo::Polyline&>(*leg.values.shapes[0]).get_point_count(), 2);
}

TEST(Item_geometry_builder, event_points_are_the_first_vertex_of_the_begin_element)
{
    item_leg::Leg leg(leg_shapes);
    const auto point = builder(leg, 1).event_point(item(3, 0.7, 3, 0.7));
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(point->get_x(), 20);
    EXPECT_EQ(point->get_y(), 10);
    // The begin element itself, also when it lies on no edge.
    EXPECT_EQ(builder(leg, 2).event_point(item(0, 0.0, 0, 0.0)), nullptr);
    EXPECT_EQ(builder(leg, 0).event_point(item(3, 0.7, 3, 0.7)), nullptr);
}

// Web Mercator of a longitude and latitude on the sphere of the WGS 84
// semi-major axis, written out.
std::pair<double, double> web_mercator(double longitude, double latitude)
{
    constexpr double radius = 6378137.0;
    const double radians = M_PI / 180.0;
    return { radius * longitude * radians, radius * std::log(std::tan(M_PI / 4 + latitude * radians / 2)) };
}

TEST(Item_geometry_builder, projects_item_geometry_only_when_both_references_are_given)
{
    item_leg::Leg leg({ { { 10.0, 50.0 }, { 10.001, 50.0005 } }, { { 10.001, 50.0005 }, { 10.002, 50.002 } } });
    const auto geographic = Geo::Spatial_reference::create_from_wkid(4326);
    const auto mercator = Geo::Spatial_reference::create_from_wkid(3857);
    ASSERT_TRUE(geographic && mercator);
    const Na::Recognized_item whole = item(0, 0.0, 1, 1.0);
    const Na::Recognized_item stop = item(1, 1.0, 1, 1.0);
    for (const std::int32_t shape_type : { 1, 2 }) {
        const Na::Item_geometry_builder projecting(*leg.data, shape_type, geographic, mercator);
        const Points line = points(projecting.item_polyline(whole));
        const Points unprojected = points(builder(leg, shape_type).item_polyline(whole));
        ASSERT_EQ(line.size(), unprojected.size());
        for (std::size_t k = 0; k < line.size(); ++k) {
            const auto expected = web_mercator(unprojected[k].first, unprojected[k].second);
            EXPECT_NEAR(line[k].first, expected.first, 1e-6) << shape_type << " vertex " << k;
            EXPECT_NEAR(line[k].second, expected.second, 1e-6) << shape_type << " vertex " << k;
        }
        const Points point = points(projecting.item_polyline(stop));
        const auto expected = web_mercator(10.002, 50.002);
        ASSERT_EQ(point.size(), 1u);
        EXPECT_NEAR(point[0].first, expected.first, 1e-6);
        EXPECT_NEAR(point[0].second, expected.second, 1e-6);
        // Event points stay where the network has them.
        const auto event = projecting.event_point(stop);
        EXPECT_EQ(event->get_x(), 10.001);
        EXPECT_EQ(event->get_y(), 50.0005);

        for (const auto& [network, output] :
            { std::pair { geographic, decltype(mercator) {} }, std::pair { decltype(geographic) {}, mercator } }) {
            const Na::Item_geometry_builder one_reference(*leg.data, shape_type, network, output);
            EXPECT_EQ(points(one_reference.item_polyline(whole)), unprojected);
        }
    }
}

} // namespace Item_geometry_builder_test
