// The projection engine's densifier on pairs of doubles, as the valid-region
// builders call it: even spacing along the geodesic, the ends exact, and the
// refusals that write nothing.

#include "projection/curves/geodesic.h"
#include "projection/curves/geodesic_line_points.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace geodesic_line_points_test {

using Vexa_runtimecore::Geometry::geodesic_inverse;
using Vexa_runtimecore::Geometry::geodesic_line_points;

constexpr double degree = 0.017453292519943295;
constexpr double a = 6378137.0;
constexpr double e2 = 0.0066943799901413165;

TEST(Geodesic_line_points_pairs, even_count_spaces_points_equally_between_exact_ends)
{
    std::vector<double> points(2 * 361, -1.0);
    const double lon1 = -170 * degree, lat1 = -60 * degree, lon2 = 170 * degree, lat2 = 70 * degree;
    ASSERT_EQ(geodesic_line_points(points.data(), 361, a, e2, lon1, lat1, lon2, lat2, 0.0), 361);
    double total = 0.0;
    geodesic_inverse(a, e2, lon1, lat1, lon2, lat2, &total, nullptr, nullptr);
    EXPECT_EQ(points[0], lon1);
    EXPECT_EQ(points[1], lat1);
    EXPECT_EQ(points[720], lon2);
    EXPECT_EQ(points[721], lat2);
    for (int k = 1; k < 361; ++k) {
        double piece = 0.0;
        geodesic_inverse(
            a, e2, points[2 * k - 2], points[2 * k - 1], points[2 * k], points[2 * k + 1], &piece, nullptr, nullptr);
        EXPECT_NEAR(piece, total / 360.0, 1e-6) << k;
    }
}

TEST(Geodesic_line_points_pairs, refusals_write_nothing)
{
    std::vector<double> points(8, 7.0);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // 10° of the equator in 100 km steps needs 13 points; a tiny step more
    // than an int counts.
    EXPECT_EQ(geodesic_line_points(points.data(), 4, a, e2, 0.0, 0.0, 10 * degree, 0.0, 100000.0), -13);
    EXPECT_EQ(geodesic_line_points(points.data(), 4, a, e2, 0.0, 0.0, 10 * degree, 0.0, 1e-6), -2147483647);
    EXPECT_EQ(geodesic_line_points(points.data(), 4, a, e2, 0.3, 0.3, 0.3, 0.3, 0.0), 0);
    EXPECT_EQ(geodesic_line_points(points.data(), 4, a, e2, 0.0, 0.0, 0.3, 0.3, nan), 0);
    for (double v : points)
        EXPECT_EQ(v, 7.0);
}

} // namespace geodesic_line_points_test
