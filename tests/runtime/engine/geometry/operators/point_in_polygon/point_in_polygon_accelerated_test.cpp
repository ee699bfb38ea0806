// Point location through a polygon's accelerators answers as the plain walk
// does: the raster decides only where its cells are certain at the call's
// tolerance.

#include "geometry/accelerators/Rasterized_geometry_2D.h"
#include "geometry/multi_vertex/Geometry_accelerators.h"
#include "geometry/multi_vertex/Multi_path_impl.h"
#include "geometry/multi_vertex/Polygon.h"
#include "geometry/multi_vertex/Polyline.h"
#include "geometry/operators/point_in_polygon/classify_points.h"
#include "geometry/operators/point_in_polygon/point_in_polygon.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace point_in_polygon_accelerated_test {

using namespace Vexa_runtimecore::Geometry;

Multi_path_impl& impl_of(Multi_path& multipath)
{
    return static_cast<Multi_path_impl&>(*multipath.get_impl());
}

std::unique_ptr<Polygon> square_with_hole()
{
    auto polygon = std::make_unique<Polygon>();
    polygon->start_path(0, 0);
    polygon->line_to(0, 100);
    polygon->line_to(100, 100);
    polygon->line_to(100, 0);
    polygon->start_path(40, 40);
    polygon->line_to(60, 40);
    polygon->line_to(60, 60);
    polygon->line_to(40, 60);
    return polygon;
}

TEST(point_in_polygon_accelerated, the_raster_answers_as_the_walk)
{
    const auto plain = square_with_hole();
    const auto fast = square_with_hole();
    ASSERT_TRUE(impl_of(*fast).build_raster_accelerator(0.5, 2));
    const std::vector<Point_2D> points {
        { 20, 20 },
        { 50, 50 },
        { 150, 50 },
        { 0, 50 },
        { 40, 50 },
        { 100.3, 50 },
        { 99.7, 50 },
        { 60.4, 45 },
        { 39.6, 59.6 },
        { 100.6, 50 },
        { 61, 50 },
    };
    for (const double tolerance : { 0.0, 0.5 })
        for (const Point_2D& p : points)
            EXPECT_EQ(is_point_in_polygon(*fast, p, tolerance), is_point_in_polygon(*plain, p, tolerance))
                << tolerance << ": " << p.x << " " << p.y;
}

TEST(point_in_polygon_accelerated, a_run_of_points_answers_as_each_point_alone)
{
    // One run mixes points the raster decides with points it leaves to the
    // walk; an empty polygon holds none of them.
    const auto plain = square_with_hole();
    const auto fast = square_with_hole();
    ASSERT_TRUE(impl_of(*fast).build_raster_accelerator(0.5, 2));
    std::vector<Point_2D> points;
    for (double x = -10; x <= 110; x += 7.3)
        for (double y = -10; y <= 110; y += 6.1)
            points.emplace_back(x, y);
    points.insert(points.end(), { { 0, 50 }, { 40, 50 }, { 100.3, 50 }, { 60.4, 45 } });
    for (const double tolerance : { 0.0, 0.5 }) {
        std::vector<int> answers(points.size(), 9);
        are_points_in_polygon(*fast, points.data(), static_cast<int>(points.size()), tolerance, answers.data());
        for (std::size_t i = 0; i < points.size(); ++i)
            EXPECT_EQ(answers[i], is_point_in_polygon(*plain, points[i], tolerance))
                << tolerance << ": " << points[i].x << " " << points[i].y;
    }
    std::vector<int> answers(points.size(), 9);
    are_points_in_polygon(Polygon(), points.data(), static_cast<int>(points.size()), 0.0, answers.data());
    EXPECT_EQ(answers, std::vector<int>(points.size(), 0));
}

TEST(point_in_polygon_accelerated, a_tolerance_beyond_the_raster_s_walks)
{
    // The raster was built for 0.001 and calls (1, 50) inside; asked with a
    // tolerance of 2 the point lies on the boundary.
    const auto polygon = square_with_hole();
    impl_of(*polygon).build_raster_accelerator(0.001, 2);
    EXPECT_EQ(is_point_in_polygon(*polygon, { 1, 50 }, 0.001), 1);
    EXPECT_EQ(is_point_in_polygon(*polygon, { 1, 50 }, 2.0), -1);
    EXPECT_EQ(is_point_in_polygon(*polygon, { 50, 61.5 }, 2.0), -1);
    EXPECT_EQ(is_point_in_polygon(*polygon, { -1.5, 50 }, 2.0), -1);
    EXPECT_EQ(is_point_in_polygon(*polygon, { 50, 50 }, 2.0), 0);
}

TEST(point_in_polygon_accelerated, half_a_cell_beyond_the_raster_s_tolerance_walks)
{
    // A cell is marked by a point on its edge rather than its centre, and an
    // edge enters its first row with the x of its end: together they eat
    // nearly all of the stroke's 1.5 cells beyond the tolerance. So a point
    // within the raster's tolerance plus half a cell of an edge can lie on a
    // cell called inside or outside; only the walk finds it on the boundary.
    Polygon plain;
    plain.start_path(50, 5);
    plain.line_to(5, 38);
    plain.line_to(40, 95);
    plain.line_to(93, 61);
    Polygon fast;
    plain.copy_to(fast);
    const double raster_tolerance = 0.01;
    ASSERT_TRUE(impl_of(fast).build_raster_accelerator(raster_tolerance, 0));
    const auto raster = fast.get_impl()->get_accelerators()->get_raster();
    // 64 cells a side, the extent on 61 of them.
    const double cell = (90.0 + 2 * raster_tolerance) / 61;
    const double tolerance = raster_tolerance + 0.5 * cell;
    int decided_by_cell = 0;
    for (int i = 0; i <= 400; ++i) {
        for (int j = 0; j <= 400; ++j) {
            const Point_2D p(i * 0.25, j * 0.25);
            const int walked = is_point_in_polygon(plain, p, tolerance);
            ASSERT_EQ(is_point_in_polygon(fast, p, tolerance), walked) << p.x << " " << p.y;
            if (walked == -1 && raster->query_point_in_geometry(p.x, p.y) != Rasterized_geometry_2D::border)
                ++decided_by_cell;
        }
    }
    EXPECT_GT(decided_by_cell, 0) << "the raster alone would have answered some boundary points";
}

TEST(point_in_polygon_accelerated, a_winding_polygon_is_located_by_its_rule)
{
    // Two overlapping rings running the same way: their overlap is inside
    // under the winding rule, which the even-odd fill of a raster would miss.
    Polygon overlapping;
    overlapping.start_path(0, 0);
    overlapping.line_to(0, 10);
    overlapping.line_to(10, 10);
    overlapping.line_to(10, 0);
    overlapping.start_path(5, 5);
    overlapping.line_to(5, 15);
    overlapping.line_to(15, 15);
    overlapping.line_to(15, 5);
    impl_of(overlapping).build_raster_accelerator(0.0, 2);
    impl_of(overlapping).set_fill_rule(1);
    impl_of(overlapping).build_raster_accelerator(0.0, 2);
    EXPECT_EQ(is_point_in_polygon(overlapping, { 7.5, 7.5 }, 0.0), 1);
    EXPECT_EQ(is_point_in_polygon(overlapping, { 2, 2 }, 0.0), 1);
    EXPECT_EQ(is_point_in_polygon(overlapping, { 12, 2 }, 0.0), 0);
}

TEST(point_in_polygon_accelerated, polyline_classes_skip_the_raster_s_outside_points)
{
    Polyline plain;
    plain.start_path(0, 0);
    plain.line_to(50, 100);
    plain.line_to(100, 0);
    Polyline fast;
    plain.copy_to(fast);
    // Built for 0.01: (100, 0.4) lies on an outside cell, yet within 0.5 of
    // the line's end.
    impl_of(fast).build_raster_accelerator(0.01, 2);
    const std::vector<Point_2D> points { { 25, 50 }, { 50, 30 }, { 200, 0 }, { 0.005, 0 }, { 100, 0.4 }, { 50, 100 } };
    for (const double tolerance : { 0.01, 0.5 }) {
        std::vector<int> expected(points.size());
        std::vector<int> got(points.size());
        classify_points_on_polyline(plain, points.data(), int(points.size()), expected.data(), tolerance);
        classify_points_on_polyline(fast, points.data(), int(points.size()), got.data(), tolerance);
        EXPECT_EQ(got, expected) << tolerance;
        EXPECT_EQ(got[4], tolerance >= 0.4 ? 2 : 0);
    }
}

} // namespace point_in_polygon_accelerated_test
