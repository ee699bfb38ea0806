/*
 * Checks geodesic_line_points against GeographicLib, which computes the same WGS84 geodesics
 * independently. The function under test works in radians and GeographicLib in degrees, so the
 * tests convert where the two meet. Its return value has three outcomes: a positive count of
 * points, minus the count needed when the capacity is too small, and 0 for degenerate input.
 */
#include "geometry/projecting/helpers/geodesic_line_points.h"

#include <GeographicLib/Geodesic.hpp>
#include <GeographicLib/GeodesicLine.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace geodesic_line_points_test {

using namespace Vexa_runtimecore::Geometry;

constexpr double pi = 3.141592653589793;
constexpr double degree = pi / 180.0;
constexpr double a = 6378137.0;
constexpr double f = 1.0 / 298.257223563;
// The squared eccentricity, f * (2 - f), must describe the ellipsoid that Geodesic::WGS84() uses,
// or the comparisons drift apart.
const double e2 = (2.0 - f) * f;
const double not_a_number = std::numeric_limits<double>::quiet_NaN();

TEST(Geodesic_line_points, points_lie_on_geographiclibs_geodesic)
{
    struct Case
    {
        double lon1, lat1, lon2, lat2, step;
    };
    const Case cases[] = {
        { 0, 0, 100, 40, 500000 }, { -170, -60, 170, 70, 250000 }, { 10, 89, -170, 89, 10000 },
        { 200, 10, 210, 12, 100000 }, // longitudes beyond half a turn are normalised
    };
    const GeographicLib::Geodesic& geodesic = GeographicLib::Geodesic::WGS84();
    for (const Case& c : cases) {
        std::vector<Point_2D> points(2000);
        const int n = geodesic_line_points(
            points.data(), 2000, a, e2, c.lon1 * degree, c.lat1 * degree, c.lon2 * degree, c.lat2 * degree, c.step);
        GeographicLib::GeodesicLine line = geodesic.InverseLine(c.lat1, c.lon1, c.lat2, c.lon2);
        // Points sit at multiples of the step and the far end is added, so a length of 2.5 steps
        // gives ceil(3.5) = 4: 0, 1 and 2 steps, then the end.
        ASSERT_EQ(n, static_cast<int>(std::ceil(line.Distance() / c.step + 1))) << c.lon1;
        for (int k = 1; k < n - 1; ++k) {
            double lat = 0, lon = 0;
            line.Position(k * c.step, lat, lon);
            EXPECT_NEAR(points[k].y / degree, lat, 3e-9);
            // Longitudes are compared modulo a turn, since 200 and -160 degrees name the same
            // meridian.
            EXPECT_NEAR(std::remainder(points[k].x / degree - lon, 360.0), 0.0, 3e-9);
        }
        // The last point is the given end, not a whole step along the line, hence the separate and
        // tighter check.
        EXPECT_NEAR(std::remainder(points[n - 1].x / degree - c.lon2, 360.0), 0.0, 1e-12);
    }
}

TEST(Geodesic_line_points, step_zero_fills_the_capacity_with_exact_ends)
{
    Point_2D points[5];
    const int n = geodesic_line_points(points, 5, a, e2, 0.1, 0.2, 0.5, -0.3, 0.0);
    ASSERT_EQ(n, 5);
    EXPECT_EQ(points[0].x, 0.1);
    EXPECT_EQ(points[0].y, 0.2);
    EXPECT_EQ(points[4].x, 0.5);
    EXPECT_EQ(points[4].y, -0.3);
}

TEST(Geodesic_line_points, too_small_a_capacity_gives_minus_the_count_and_writes_nothing)
{
    Point_2D points[4] = { { 7, 7 }, { 7, 7 }, { 7, 7 }, { 7, 7 } };
    // About 1113 km at 100 km steps: 13 points.
    EXPECT_EQ(geodesic_line_points(points, 4, a, e2, 0.0, 0.0, 10 * degree, 0.0, 100000.0), -13);
    // A step so small that the count overflows an int is saturated.
    EXPECT_EQ(geodesic_line_points(points, 4, a, e2, 0.0, 0.0, 10 * degree, 0.0, 1e-300),
        std::numeric_limits<int>::max() * -1);
    // 10 degrees of equator is about 1.1e6 m, so this step asks for some 1.1e12 points, also
    // beyond an int.
    EXPECT_EQ(geodesic_line_points(points, 4, a, e2, 0.0, 0.0, 10 * degree, 0.0, 1e-6), -2147483647);
    for (const Point_2D& p : points) {
        EXPECT_EQ(p.x, 7);
        EXPECT_EQ(p.y, 7);
    }
}

TEST(Geodesic_line_points, nothing_is_written_for_degenerate_input)
{
    Point_2D points[4];
    EXPECT_EQ(geodesic_line_points(points, 4, a, e2, 0.3, 0.3, 0.3, 0.3, 0.0), 0);
    EXPECT_EQ(geodesic_line_points(points, 1, a, e2, 0.0, 0.0, 0.3, 0.3, 0.0), 0);
    EXPECT_EQ(geodesic_line_points(points, 4, a, e2, 0.0, 0.0, 0.3, 0.3, not_a_number), 0);
    EXPECT_EQ(geodesic_line_points(points, 4, a, e2, not_a_number, 0.0, 0.3, 0.3, 1000.0), 0);
}

} // namespace geodesic_line_points_test
