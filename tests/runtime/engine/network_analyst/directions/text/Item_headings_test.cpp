// Maneuver headings from geometry and from route shapes against the
// compass formula written out, and the maneuver type of a turn angle at
// both sides of every bound.

#include "network_analyst/directions/text/item_headings.h"

#include "network_analyst/directions/text/item_leg.h"

#include "geometry/model/Point.h"
#include "geometry/multi_vertex/Polyline.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

namespace Item_headings_test {

namespace Geo = Vexa_runtimecore::Geometry;
namespace Na = Vexa_runtimecore::Network_analyst;
using item_leg::item;
using item_leg::polyline;

// Clockwise from north: the mathematical angle turned round.
double compass(double dx, double dy)
{
    const double degrees = 90.0 - std::atan2(dy, dx) * 180.0 / M_PI;
    return degrees < 0.0 ? degrees + 360.0 : degrees;
}

TEST(maneuver_type_from_turn_angle, each_bound_belongs_to_the_side_the_table_gives_it)
{
    struct Bound
    {
        double angle;
        std::int32_t below;
        std::int32_t at;
        std::int32_t above;
    };
    // 2 straight, 4 bear right, 6 turn right, 8 sharp right, 9 U-turn,
    // 7 sharp left, 5 turn left, 3 bear left.
    const std::vector<Bound> bounds { { 15, 2, 2, 4 }, { 45, 4, 4, 6 }, { 110, 6, 6, 8 }, { 180, 8, 9, 7 },
        { 250, 7, 5, 5 }, { 315, 5, 3, 3 }, { 345, 3, 2, 2 } };
    const double infinity = std::numeric_limits<double>::infinity();
    for (const Bound& b : bounds) {
        for (const double step : { 0.25, 1e-9 }) {
            EXPECT_EQ(Na::maneuver_type_from_turn_angle(b.angle - step), b.below) << b.angle << " - " << step;
            EXPECT_EQ(Na::maneuver_type_from_turn_angle(b.angle + step), b.above) << b.angle << " + " << step;
        }
        EXPECT_EQ(Na::maneuver_type_from_turn_angle(std::nextafter(b.angle, -infinity)), b.below) << b.angle;
        EXPECT_EQ(Na::maneuver_type_from_turn_angle(b.angle), b.at) << b.angle;
        EXPECT_EQ(Na::maneuver_type_from_turn_angle(std::nextafter(b.angle, infinity)), b.above) << b.angle;
    }
    EXPECT_EQ(Na::maneuver_type_from_turn_angle(0), 2);
    EXPECT_EQ(Na::maneuver_type_from_turn_angle(15.5), 4);
    EXPECT_EQ(Na::maneuver_type_from_turn_angle(359.9), 2);
    EXPECT_EQ(Na::maneuver_type_from_turn_angle(std::nan("")), 0);
}

TEST(geometry_heading, runs_clockwise_from_north_between_the_end_vertices)
{
    EXPECT_EQ(Na::geometry_heading(*polyline({ { 5, 5 }, { 6, 5 } })), 90);
    EXPECT_EQ(Na::geometry_heading(*polyline({ { 5, 5 }, { 5, 4 } })), 180);
    EXPECT_EQ(Na::geometry_heading(*polyline({ { 5, 5 }, { 4, 5 } })), 270);
    EXPECT_EQ(Na::geometry_heading(*polyline({ { 5, 5 }, { 5, 6 } })), 0);
    // Only the ends count: a detour east still heads north.
    EXPECT_EQ(Na::geometry_heading(*polyline({ { 0, 0 }, { 50, 1 }, { 0, 2 } })), 0);
    // A hair west of north is still short of a full turn.
    const double hair = Na::geometry_heading(*polyline({ { 0, 0 }, { -3e-16, 1 } }));
    EXPECT_GE(hair, 0.0);
    EXPECT_LT(hair, 360.0);

    EXPECT_EQ(Na::geometry_heading(*polyline({ { 3, 4 }, { 9, 9 }, { 3, 4 } })), 0);
    EXPECT_EQ(Na::geometry_heading(Geo::Point(3, 4)), 0);
    EXPECT_EQ(Na::geometry_heading(Geo::Polyline()), 0);
}

TEST(geometry_heading, matches_the_compass_formula_on_generated_segments)
{
    std::mt19937_64 random(173);
    std::uniform_real_distribution<double> coordinate(-1e5, 1e5);
    for (int n = 0; n < 2000; ++n) {
        const double x = coordinate(random);
        const double y = coordinate(random);
        const double dx = coordinate(random);
        const double dy = coordinate(random);
        const double expected = compass(dx, dy);
        const double found = Na::geometry_heading(*polyline({ { x, y }, { x + dx, y + dy } }));
        ASSERT_GE(found, 0.0);
        ASSERT_LT(found, 360.0);
        ASSERT_NEAR(found, expected, 1e-9) << dx << ", " << dy;
    }
}

TEST(shape_heading, runs_from_the_begin_element_to_the_last_element_ended)
{
    item_leg::Leg leg({ {}, { { 0, 0 }, { 10, 0 } }, { { 10, 0 }, { 10, 10 } }, { { 10, 10 }, { 40, 10 } } });
    struct Case
    {
        item_leg::Span span;
        double expected;
    };
    const std::vector<Case> cases {
        { item_leg::Span { 1, 0.0, 1, 1.0 }, 90 },
        { item_leg::Span { 1, 0.0, 2, 1.0 }, compass(10, 10) },
        { item_leg::Span { 1, 0.0, 3, 0.0 }, compass(10, 10) },
        { item_leg::Span { 1, 0.0, 3, 1.0 }, compass(40, 10) },
        // Within the begin element: its own shape.
        { item_leg::Span { 2, 0.2, 2, 0.6 }, 0 },
        { item_leg::Span { 3, 0.2, 3, 0.6 }, 90 },
        { item_leg::Span { 2, 0.5, 2, 0.5 }, 0 },
        // The begin element on no edge has no shape to start from.
        { item_leg::Span { 0, 0.0, 2, 1.0 }, 0 },
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Na::shape_heading(*leg.data, item(c.span)), c.expected, 1e-12)
            << c.span.begin << " " << c.span.end << " + " << c.span.end_offset;

    item_leg::Leg no_edges({ {}, {} });
    EXPECT_EQ(Na::shape_heading(*no_edges.data, item(0, 0.0, 1, 1.0)), 0);
}

} // namespace Item_headings_test
