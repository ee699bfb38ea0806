/*
 * Checks how a line between two longitude/latitude points becomes a row of map points, and where a
 * label is put on such a line. A Projection_cache made for one map projection is passed to
 * densify_geodetic_segment, which fills a vector, or to make_densified_polyline, which returns a
 * polyline or null. Web Mercator shows the straight case, the polar projection the curved one, and
 * a UTM zone followed far from its central meridian the case where projecting breaks down. The
 * label tests need no projection, just a display and a visible envelope.
 */
#include "map_renderer/grids/grid_line_densification.h"

#include "geometry/multi_vertex/Polyline.h"
#include "geometry/spatial_reference/Spatial_reference.h"
#include "map_renderer/display/Display_properties.h"
#include "map_renderer/grids/Projection_cache.h"

#include <GeographicLib/PolarStereographic.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace grid_line_densification_test {

using namespace Vexa_runtimecore;
using Geometry::Point_2D;
using Geometry::Spatial_reference;
using Map_renderer::densify_geodetic_segment;
using Map_renderer::grid_line_tolerance;
using Map_renderer::Projection_cache;

// The distance of m from the chord a→b over the chord's length.
double relative_deviation(const Point_2D& a, const Point_2D& b, const Point_2D& m)
{
    // The cross product divided by the chord's length is the distance, and a second division by
    // the length makes it relative, hence the squared length and no square root. For a = (0, 0), b
    // = (10, 0) and m = (5, 1) it is 10 / 100 = 0.1. The two ends must differ, since their squared
    // distance is the divisor.
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    return std::fabs((m.x - a.x) * dy - (m.y - a.y) * dx) / (dx * dx + dy * dy);
}

TEST(grid_line_densification, a_web_mercator_parallel_is_two_clamped_points)
{
    Projection_cache cache(Spatial_reference::create(3857));
    std::vector<Point_2D> points;
    densify_geodetic_segment({ -180, 45 }, { 180, 45 }, cache, points, grid_line_tolerance);
    // A parallel is a straight line in Web Mercator, so no vertex is needed between the ends.
    ASSERT_EQ(points.size(), 2u);
    Point_2D west;
    Point_2D east;
    // The ends at ±180 are expected where ±179.9999 projects to. The same cache computes both
    // sides, which is why exact equality can be asked for.
    cache.wgs84_to_map({ -179.9999, 45 }, west);
    cache.wgs84_to_map({ 179.9999, 45 }, east);
    EXPECT_EQ(points[0], west);
    EXPECT_EQ(points[1], east);
    EXPECT_NEAR(points[1].x, 20037497.2, 1);
}

// A parallel in the UPS north map, checked against GeographicLib's polar
// stereographic projection: every vertex is on the parallel, and the true
// curve between two vertices stays within 0.1 % of their chord.
TEST(grid_line_densification, a_polar_parallel_stays_within_the_tolerance_of_its_chords)
{
    Projection_cache cache(Spatial_reference::create(32661));
    const auto polyline = Map_renderer::make_densified_polyline({ -170, 60 }, { 170, 60 }, cache, grid_line_tolerance);
    ASSERT_NE(polyline, nullptr);
    std::vector<Point_2D> points;
    densify_geodetic_segment({ -170, 60 }, { 170, 60 }, cache, points, grid_line_tolerance);
    // An arc of t radians bulges from its chord by about t / 8 of the chord's length. A tolerance
    // of 0.001 thus allows about 0.46° a piece, and 340° need more than 700 pieces; 50 is a loose
    // lower bound.
    ASSERT_GT(points.size(), 50u);
    EXPECT_EQ(polyline->get_point_count(), static_cast<int>(points.size()));
    const auto& ups = GeographicLib::PolarStereographic::UPS();
    // The map adds a false origin of 2,000,000 m on both axes, which GeographicLib's projection
    // lacks, so it is taken off here and put back before the deviation is measured.
    const auto to_lon_lat
        = [&](const Point_2D& p, double& lat, double& lon) { ups.Reverse(true, p.x - 2e6, p.y - 2e6, lat, lon); };
    // Starts west of the first vertex at -170, so the first comparison holds. The strict test
    // after it also rules out repeated vertices.
    double previous_lon = -180;
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        double lat0, lon0, lat1, lon1;
        to_lon_lat(points[i], lat0, lon0);
        to_lon_lat(points[i + 1], lat1, lon1);
        EXPECT_NEAR(lat0, 60, 1e-9);
        EXPECT_GT(lon0, previous_lon);
        previous_lon = lon0;
        double x, y;
        // The parallel is a circular arc on this map, so the point at the mean longitude is where
        // it lies farthest from the chord. Testing that one point bounds the whole piece.
        ups.Forward(true, 60, (lon0 + lon1) / 2, x, y);
        EXPECT_LE(relative_deviation(points[i], points[i + 1], { x + 2e6, y + 2e6 }), grid_line_tolerance) << i;
    }
}

TEST(grid_line_densification, segments_with_an_end_outside_the_domain_give_nothing)
{
    Projection_cache cache(Spatial_reference::create(32661));
    Point_2D far_south;
    // The call reports success although a coordinate comes out as NaN. Callers have to look at the
    // coordinates, not just at the result.
    ASSERT_TRUE(cache.wgs84_to_map({ 0, -89 }, far_south));
    ASSERT_TRUE(std::isnan(far_south.x) || std::isnan(far_south.y));
    // The vector starts with a point in it, so finding it empty shows that the call clears old
    // content even when it adds nothing.
    std::vector<Point_2D> points { { 1, 1 } };
    densify_geodetic_segment({ 0, 60 }, { 0, -89 }, cache, points, grid_line_tolerance);
    EXPECT_TRUE(points.empty());
    EXPECT_EQ(Map_renderer::make_densified_polyline({ 0, 60 }, { 0, -89 }, cache, grid_line_tolerance), nullptr);
}

// Pieces whose midpoints cannot be projected are dropped, and a piece that
// never straightens stops halving: the line ends short of where the
// projection gives out, and the call returns.
TEST(grid_line_densification, lines_into_a_projection_singularity_end_short)
{
    // Zone 33 has its central meridian at 15°E. The line follows the equator to 89.99° away from
    // it, just short of the 90° where the transverse Mercator projection runs to infinity.
    Projection_cache cache(Spatial_reference::create(32633));
    std::vector<Point_2D> points;
    densify_geodetic_segment({ 15, 0 }, { 104.99, 0 }, cache, points, grid_line_tolerance);
    // Without an end to the halving the vector would grow and grow near the singularity; the bound
    // catches that.
    EXPECT_LT(points.size(), 100000u);
    for (const Point_2D& p : points)
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
}

TEST(grid_line_densification, label_fraction_moves_to_the_middle_in_rotated_views)
{
    auto display = Map_renderer::Display_properties::create(200, 100, 96, 39.37, { 0, 0 }, 1000, 0);
    const std::vector<Point_2D> line { { 0, 0 }, { 10, 0 } };
    const Geometry::Envelope_2D visible(0, -1, 10, 1);
    struct Case
    {
        double rotation;
        double expected_x;
    };
    // The line is 10 long, so x is ten times the fraction used. The given 0.7 holds at 0° and 90°,
    // becomes 0.5 at 45° either way, and is halfway between, 0.6, at 22.5°.
    for (const Case& c : { Case { 0, 7 }, Case { 45, 5 }, Case { 90, 7 }, Case { -45, 5 }, Case { 22.5, 6 } }) {
        display->rotation = c.rotation;
        Point_2D out;
        Map_renderer::label_point_on_visible_line(*display, line, out, visible, 0.7);
        EXPECT_NEAR(out.x, c.expected_x, 1e-12) << c.rotation;
        EXPECT_EQ(out.y, 0);
    }
    display->rotation = 0;
    Point_2D out;
    // A line outside the visible envelope, or one of a single point, has no place for a label,
    // which is reported as NaN.
    Map_renderer::label_point_on_visible_line(*display, line, out, Geometry::Envelope_2D(20, 20, 30, 30), 0.7);
    EXPECT_TRUE(std::isnan(out.x));
    Map_renderer::label_point_on_visible_line(*display, { { 0, 0 } }, out, visible, 0.7);
    EXPECT_TRUE(std::isnan(out.x));
    // A wrapping view labels at the screen diagonal's fraction.
    display->wrap_around = true;
    Map_renderer::label_point_on_visible_line(*display, line, out, visible, 0.25);
    // A quarter along the diagonal of the 200 × 100 view is pixel (50, 25). A horizontal line
    // takes its x from there and keeps its own y; a vertical one takes the y.
    const Point_2D screen = display->screen_to_map.transform_xy(50, 25);
    EXPECT_EQ(out, Point_2D(screen.x, 0));
    Map_renderer::label_point_on_visible_line(*display, { { 3, -5 }, { 3, 5 } }, out, visible, 0.25);
    EXPECT_EQ(out, Point_2D(3, screen.y));
}

} // namespace grid_line_densification_test
