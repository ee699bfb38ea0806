/*
 * Checks geodetic distances between point sets against a brute-force minimum computed with
 * GeographicLib. Most tests go through one helper that calls the operator, while one also drives
 * the calculator directly to exercise its skipping of rows. Coordinates start as longitude and
 * latitude pairs and are projected to Mercator where a test needs to show that a projected
 * reference gives the same answer.
 */
#include "geometry/geodetic/geodetic_test_support.h"

#include "geometry/geodetic/distance/Geodetic_distance_calculator.h"
#include "geometry/geodetic/distance/Operator_geodetic_distance.h"
#include "geometry/geodetic/geodesic_computations/transform_point_in_place.h"
#include "geometry/model/Point.h"
#include "geometry/spatial_reference/Projection_transformation.h"
#include "geometry/spatial_reference/Spatial_reference.h"

#include <GeographicLib/Geodesic.hpp>

#include <cmath>
#include <limits>

namespace Operator_geodetic_distance_test {

using namespace Vexa_runtimecore::Geometry;
using namespace geodetic_test;

double distance(const Geometry& g1, const Geometry& g2, const std::shared_ptr<Spatial_reference>& sr, int curve = 0)
{
    return Operator_geodetic_distance::local()->execute(g1, g2, sr, curve, nullptr);
}

// Measures every pair without skipping any, so it can expose a wrong shortcut in the engine.
// Vertices hold longitude first, while Inverse wants latitude first, hence second before first. An
// empty set would return infinity, whereas the operator gives 0, so callers pass vertices on both
// sides.
double peer_nearest(const Vertices& first, const Vertices& second)
{
    const GeographicLib::Geodesic geodesic(wgs84_a, wgs84_f);
    double best = std::numeric_limits<double>::infinity();
    for (const auto& p : first) {
        for (const auto& q : second) {
            double s = 0;
            geodesic.Inverse(p.second, p.first, q.second, q.first, s);
            best = std::min(best, s);
        }
    }
    return best;
}

Vertices to_mercator(const Vertices& lonlat)
{
    auto wgs84 = Spatial_reference::create(4326);
    auto mercator = Spatial_reference::create(3857);
    std::vector<Point_2D> points;
    for (const auto& v : lonlat)
        points.emplace_back(v.first, v.second);
    // Source and destination are the same buffer, so the projected values overwrite the degrees
    // and the order of the points is kept.
    transform_point_in_place(Projection_transformation::create(wgs84, mercator), points.data(),
        static_cast<int>(points.size()), points.data());
    Vertices out;
    for (const auto& p : points)
        out.emplace_back(p.x, p.y);
    return out;
}

TEST(Operator_geodetic_distance, checks_in_order_and_the_cases_without_a_measure)
{
    auto wgs84 = Spatial_reference::create(4326);
    const Point point(1, 2);
    auto line = polyline({ { 0, 0 }, { 1, 1 } });
    expect_engine_error([&] { distance(point, point, nullptr); }, invalid_argument, "");
    expect_engine_error([&] { distance(*line, *line, Spatial_reference::create_local()); }, invalid_argument, "");
    // Two lines are refused with an error, but a point against a line yields NaN, so a caller has
    // to handle both outcomes.
    expect_engine_error([&] { distance(*line, *line, wgs84); }, invalid_argument,
        "geodetic_distance: Only point and multipoints are presently supported.");
    EXPECT_TRUE(std::isnan(distance(point, *line, wgs84)));
    // An empty side gives 0, the same value as two coincident points, so the result alone does not
    // tell these cases apart.
    EXPECT_EQ(distance(point, Multi_point(), wgs84), 0.0);
    EXPECT_EQ(distance(Polyline(), point, wgs84), 0.0) << "the empty test comes before the measuring";
    EXPECT_EQ(distance(point, point, wgs84), 0.0);
}

TEST(Operator_geodetic_distance, curves_and_projected_references)
{
    auto wgs84 = Spatial_reference::create(4326);
    const Point p(10, 50);
    const Point q(30, 40);
    double s = 0;
    // Arguments run latitude, longitude for each point, so this is the geodesic from (10E, 50N) to
    // (30E, 40N).
    GeographicLib::Geodesic(wgs84_a, wgs84_f).Inverse(50, 10, 40, 30, s);
    EXPECT_NEAR(distance(p, q, wgs84, 0), s, s * 1e-9);
    EXPECT_EQ(distance(p, q, wgs84, 5), distance(p, q, wgs84, 0)) << "curve 5 measures geodesics";
    EXPECT_GT(distance(p, q, wgs84, 1), distance(p, q, wgs84, 0)) << "a loxodrome is longer";

    // A projected reference gives the geographic answer; a longitude beyond
    // the range is folded first.
    const Vertices m = to_mercator({ { 10, 50 }, { 30, 40 } });
    EXPECT_NEAR(
        distance(Point(m[0].first, m[0].second), Point(m[1].first, m[1].second), Spatial_reference::create(3857)), s,
        s * 1e-9);
    // 370 degrees is 10 + 360, the same meridian as p, so the distance s computed above still
    // applies.
    EXPECT_NEAR(distance(Point(370, 50), q, wgs84), s, s * 1e-9);
}

// The row bound of the inner set's box holds only where the outer point's
// meridian crosses the box: at (90E, 60N) the box [0, 10] x [0, 80] is
// 37.5 degrees of arc away by its nearest longitude and latitude, while its
// corner (10E, 80N) lies 29.8 degrees away.
TEST(Operator_geodetic_distance, the_box_bound_never_skips_a_nearer_corner_at_high_latitude)
{
    auto wgs84 = Spatial_reference::create(4326);
    const Vertices inner = { { 0, 0 }, { 10, 80 } };
    // The nearest pair is (90, 60) with (10, 80) at about 29.8 degrees of arc. The runner-up, (30,
    // 10) with (0, 0), is about 31.5 degrees. Trusting the 37.5 degree bound would skip the row of
    // (90, 60) once 31.5 had been found, and the answer would come out too large.
    const Vertices outer = { { -100, 0 }, { 30, 10 }, { 90, 60 } };
    const double expected = peer_nearest(outer, inner);
    EXPECT_NEAR(distance(*multi_point(outer), *multi_point(inner), wgs84), expected, expected * 1e-9);

    // Where the meridian crosses the box the bound is sound and skips rows.
    Geodetic_distance_calculator calculator(wgs84, 0);
    // Longitude 5 lies within the box's 0 to 10. The first point finds a neighbour about 7 degrees
    // away, while the other two are 20 and 60 degrees of latitude above the box, so neither can
    // improve on it.
    const Vertices near = { { 5, 5 }, { 5, 30 }, { 5, 70 } };
    const Vertices box = { { 0, 0 }, { 10, 10 } };
    EXPECT_NEAR(calculator.calculate(*multi_point(near), *multi_point(box)), peer_nearest(near, box), 1e-6);
}

TEST(Operator_geodetic_distance, agrees_with_the_peer_on_random_point_sets)
{
    auto wgs84 = Spatial_reference::create(4326);
    auto mercator = Spatial_reference::create(3857);
    // The fixed seed gives the same engine sequence on each run, so a failing trial can be
    // repeated by its number.
    std::mt19937_64 random(1121);
    for (int trial = 0; trial < 20; ++trial) {
        SCOPED_TRACE(trial);
        // Set sizes vary with the trial: trial 0 compares 1 point with 1, trial 1 compares 4 with
        // 8, and trial 17 compares 52 with 40. Latitudes stop at 80 degrees because Mercator runs
        // to infinity at the poles and the same vertices are projected below.
        const Vertices first = random_vertices(random, 1 + trial * 3, -170, 170, -80, 80);
        const Vertices second = random_vertices(random, 1 + (trial * 7) % 40, -170, 170, -80, 80);
        const double expected = peer_nearest(first, second);
        EXPECT_NEAR(distance(*multi_point(first), *multi_point(second), wgs84), expected, expected * 1e-9);
        EXPECT_NEAR(distance(*multi_point(to_mercator(first)), *multi_point(to_mercator(second)), mercator), expected,
            expected * 1e-9);
    }
}

} // namespace Operator_geodetic_distance_test
