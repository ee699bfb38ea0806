/*
 * Checks that points are moved over a distance and that two points are measured as GeographicLib's
 * Geodesic and Rhumb classes do it. The curve type argument selects the line: 0 follows the
 * geodesic, 1 the loxodrome, and 4 is refused as not implemented. The engine's azimuths are in
 * radians and the peer's in degrees, and the peer takes latitude before longitude. Points that
 * cannot be computed come back as NaN rather than as an error.
 */
#include "geometry/geodetic/geodetic_test_support.h"

#include "geometry/geodetic/ellipse_and_sector/geodetic_two_point_distance.h"
#include "geometry/geodetic/ellipse_and_sector/move_points_geodetic.h"
#include "geometry/spatial_reference/Spatial_reference.h"

#include <GeographicLib/Geodesic.hpp>
#include <GeographicLib/Rhumb.hpp>

#include <cmath>
#include <vector>

namespace move_and_two_point_test {

using namespace Vexa_runtimecore::Geometry;
using namespace geodetic_test;

TEST(Move_points_geodetic, moves_in_chunks_and_skips_what_does_not_come_through)
{
    auto wgs84 = Spatial_reference::create(4326);
    // A fixed seed keeps the 250 points the same in each run.
    std::mt19937_64 random(115);
    const Vertices start = random_vertices(random, 250, -170, 170, -80, 80);
    std::vector<Point_2D> points;
    for (const auto& v : start)
        points.emplace_back(v.first, v.second);
    // Only x is NaN, yet both coordinates are expected to be NaN afterwards. The bad point sits
    // among good ones, so the neighbours on both sides show that it does not disturb them.
    points[120] = Point_2D(std::nan(""), 10);
    const double distance = 12345.678, azimuth = 0.7;
    // The points are overwritten in place and the result counts those that came through, 250 - 1 =
    // 249. The originals stay in start for the comparison below.
    EXPECT_EQ(move_points_geodetic(wgs84, points.data(), 250, distance, azimuth, 0), 249);
    EXPECT_TRUE(std::isnan(points[120].x) && std::isnan(points[120].y));

    const GeographicLib::Geodesic geodesic(wgs84_a, wgs84_f);
    for (int i = 0; i < 250; ++i) {
        if (i == 120)
            continue;
        double lat = 0, lon = 0;
        geodesic.Direct(start[i].second, start[i].first, azimuth / degree, distance, lat, lon);
        double s = 0;
        geodesic.Inverse(lat, lon, points[i].y, points[i].x, s);
        EXPECT_LT(s, 1e-6) << i;
    }
}

TEST(Move_points_geodetic, loxodromes_through_a_projected_reference_and_refusals)
{
    auto mercator = Spatial_reference::create(3857);
    // Along a loxodrome due east on the equator Mercator's x grows by the
    // distance itself.
    Point_2D point(1000, 0);
    // Azimuth pi / 2 is due east, so x goes from 1000 to 1000 + 5000 = 6000.
    EXPECT_EQ(move_points_geodetic(mercator, &point, 1, 5000, pi / 2, 1), 1);
    EXPECT_NEAR(point.x, 6000, 1e-6);
    EXPECT_NEAR(point.y, 0, 1e-6);

    expect_engine_error([&] { move_points_geodetic(mercator, &point, 1, 1, 0, 4); }, not_implemented, "");
    expect_engine_error(
        [&] { move_points_geodetic(Spatial_reference::create_local(), &point, 1, 1, 0, 0); }, invalid_argument, "");
}

TEST(Geodetic_two_point_distance, distance_and_azimuths_beside_the_peer)
{
    auto wgs84 = Spatial_reference::create(4326);
    // Starting at -1 shows that coincident points do write both azimuths, as zero.
    double az12 = -1, az21 = -1;
    EXPECT_EQ(geodetic_two_point_distance(wgs84, { 3, 4 }, { 3, 4 }, 0, &az12, &az21), 0.0);
    EXPECT_EQ(az12, 0.0);
    EXPECT_EQ(az21, 0.0);

    const GeographicLib::Geodesic geodesic(wgs84_a, wgs84_f);
    double s = 0, azi1 = 0, azi2 = 0;
    geodesic.Inverse(-33, 151, 51, 0, s, azi1, azi2);
    const double d = geodetic_two_point_distance(wgs84, { 151, -33 }, { 0, 51 }, 0, &az12, &az21);
    // The tolerance is relative: over roughly 17000 km it allows about 17 mm.
    EXPECT_NEAR(d, s, s * 1e-9);
    EXPECT_NEAR(az12 / degree, azi1, 1e-8);
    // The back azimuth at point 2 points back to point 1.
    EXPECT_NEAR(std::remainder(az21 / degree - (azi2 + 180), 360.0), 0.0, 1e-8);

    const GeographicLib::Rhumb rhumb(wgs84_a, wgs84_f);
    double r = 0, razi = 0;
    rhumb.Inverse(10, 20, 30, 40, r, razi);
    // Type 1 measures along the loxodrome, so the reference value comes from Rhumb.
    EXPECT_NEAR(geodetic_two_point_distance(wgs84, { 20, 10 }, { 40, 30 }, 1, &az12, &az21), r, r * 1e-8);
}

TEST(Geodetic_two_point_distance, a_lost_point_gives_nan_and_leaves_the_azimuths)
{
    auto wgs84 = Spatial_reference::create(4326);
    // Recognisable start values: they must still be there after a NaN result, so a caller has to
    // test the distance before using the azimuths.
    double az12 = 7, az21 = 8;
    EXPECT_TRUE(std::isnan(geodetic_two_point_distance(wgs84, { std::nan(""), 0 }, { 1, 1 }, 0, &az12, &az21)));
    EXPECT_EQ(az12, 7);
    EXPECT_EQ(az21, 8);
    expect_engine_error(
        [&] {
            geodetic_two_point_distance(wgs84, { 0, 0 }, { 1, 1 }, 4, &az12, &az21);
        },
        not_implemented, "");
}

} // namespace move_and_two_point_test
