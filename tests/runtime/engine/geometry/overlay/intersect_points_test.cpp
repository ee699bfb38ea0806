/*
 * Checks how points intersect with points, lines and areas, through three calls that differ in
 * what they return. Two single points give a new point midway between them, or an empty one when
 * they lie too far apart. A point or multipoint against a line or area comes back as the same
 * object when nothing has to be dropped, so several checks compare pointers instead of
 * coordinates. Multipoints that lose some points are checked by index, since the survivors must
 * keep their order.
 */
#include "geometry/overlay/intersect_points.h"

#include "common/errors/Common_exceptions.h"
#include "geometry/model/Point.h"
#include "geometry/multi_vertex/Multi_point.h"
#include "geometry/segments/Line.h"
#include "geometry/support/Xml_operand.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace intersect_points_test {

namespace Common = Vexa_runtimecore::Common;
using namespace Vexa_runtimecore::Geometry;

TEST(Intersect_points, two_points_meet_within_two_root_two_tolerances)
{
    const double tolerance = 0.1;
    // About 0.283 for a tolerance of 0.1; the factors 0.99 and 1.01 put the second point just
    // inside and just outside it.
    const double reach = 2.0 * std::sqrt(2.0) * tolerance;
    const Point a(1, 1);
    const auto met = intersect_points(a, tolerance, Point(1 + reach * 0.99, 1));
    ASSERT_FALSE(met->is_empty());
    // The result lies halfway between the inputs, not on either of them.
    EXPECT_DOUBLE_EQ(met->get_x(), 1 + reach * 0.99 / 2);
    EXPECT_EQ(met->get_y(), 1.0);
    EXPECT_TRUE(intersect_points(a, tolerance, Point(1 + reach * 1.01, 1))->is_empty());
    EXPECT_TRUE(intersect_points(a, tolerance, Point())->is_empty());
}

TEST(Intersect_points, a_point_on_a_line_or_in_an_area_is_returned_itself)
{
    const auto square = read_xml_operand("POLYGON ((0 0, 0 10, 10 10, 10 0, 0 0))");
    const auto polyline = read_xml_operand("LINESTRING (0 0, 10 0)");
    const Line segment(0, 0, 10, 0);
    struct Case
    {
        double x;
        double y;
        // Borrowed: the shapes declared above own the geometry and outlive the table.
        const Geometry* g;
        bool kept;
    };
    // The point (10, 5) lies on the square's edge, so the boundary counts as part of the area.
    const Case cases[] = {
        { 5, 5, square.get(), true },
        { 10, 5, square.get(), true },
        { 15, 5, square.get(), false },
        { 5, 0, polyline.get(), true },
        { 5, 1, polyline.get(), false },
        { 5, 0, &segment, true },
        { 11, 0, &segment, false },
    };
    for (const Case& c : cases) {
        const auto p = std::make_shared<Point>(c.x, c.y);
        const auto result = intersect_point(p, 1e-9, *c.g);
        if (c.kept)
            EXPECT_EQ(result.get(), p.get()) << c.x << ' ' << c.y;
        else
            EXPECT_TRUE(result->is_empty()) << c.x << ' ' << c.y;
    }
}

TEST(Intersect_points, wrong_dimensions_and_types_are_refused)
{
    const auto p = std::make_shared<Point>(0, 0);
    const auto points = std::make_shared<Multi_point>();
    points->add(Point(0, 0));
    const auto other = read_xml_operand("MULTIPOINT ((0 0))");
    // A multipoint has dimension 0, which both calls refuse as the second operand; an empty point
    // against a line is no error and gives an empty result.
    EXPECT_THROW(intersect_point(p, 0.1, *other), Common::Internal_error_exception);
    EXPECT_THROW(intersect_multi_point(points, 0.1, *other), Common::Internal_error_exception);
    EXPECT_TRUE(intersect_point(std::make_shared<Point>(), 0.1, *read_xml_operand("LINESTRING (0 0, 1 0)"))->is_empty());
}

TEST(Intersect_points, multipoints_keep_their_points_on_g_in_order)
{
    const auto square = read_xml_operand("POLYGON ((0 0, 0 1000, 1000 1000, 1000 0, 0 0))");
    auto points = std::make_shared<Multi_point>();
    for (int i = 0; i < 250; ++i)
        points->add(Point(i, i == 149 ? 2000 : i));
    const auto kept = intersect_multi_point(points, 1e-9, *square);
    ASSERT_EQ(kept->get_point_count(), 249);
    for (int i = 0; i < 249; ++i) {
        // Point 149 lies outside at y = 2000, so from index 149 on each result comes from one
        // source further along.
        const int source = i < 149 ? i : i + 1;
        ASSERT_EQ(kept->get_xy(i), Point_2D(source, source)) << i;
    }

    // Drops at the ends of chunks and runs: first, last, across the border.
    points->set_xy(149, 149, 149);
    for (int dropped : { 0, 99, 100, 249 })
        points->set_xy(dropped, -5, -5);
    const auto ends = intersect_multi_point(points, 1e-9, *square);
    ASSERT_EQ(ends->get_point_count(), 246);
    EXPECT_EQ(ends->get_xy(0), Point_2D(1, 1));
    // Sources 1 to 98 fill indices 0 to 97; with 99 and 100 dropped, index 98 holds source 101.
    EXPECT_EQ(ends->get_xy(97), Point_2D(98, 98));
    EXPECT_EQ(ends->get_xy(98), Point_2D(101, 101));
    EXPECT_EQ(ends->get_xy(245), Point_2D(248, 248));

    for (int i = 0; i < 250; ++i)
        points->set_xy(i, i, i);
    // With every point back inside, corner (0, 0) included, the input itself is returned.
    EXPECT_EQ(intersect_multi_point(points, 1e-9, *square).get(), points.get());
    const auto none = std::make_shared<Multi_point>();
    EXPECT_EQ(intersect_multi_point(none, 1e-9, *square).get(), none.get());
    EXPECT_TRUE(intersect_multi_point(points, 1e-9, *read_xml_operand("LINESTRING (0 5, 1 5)"))->is_empty());
}

} // namespace intersect_points_test
