/*
 * Checks how Projection_cache converts points and geometries between a map's spatial reference and
 * others, chiefly 4326. The cache is built around the map's reference; transformations are made
 * when a source is first asked for and then shared, so several tests depend on the order of their
 * calls. Point conversions answer with a bool and write to an output argument, whereas the
 * geometry helpers return a pointer. Expected values come from known Web Mercator positions and
 * from GeographicLib.
 */
#include "map_renderer/grids/Projection_cache.h"

#include "geometry/model/Point.h"
#include "geometry/spatial_reference/Projection_transformation.h"
#include "geometry/spatial_reference/Spatial_reference.h"

#include <GeographicLib/UTMUPS.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>

namespace Projection_cache_test {

using namespace Vexa_runtimecore;
using Geometry::Point_2D;
using Geometry::Spatial_reference;
using Map_renderer::Projection_cache;

TEST(Projection_cache, a_wgs84_map_takes_lon_lat_as_it_is)
{
    Projection_cache cache(Spatial_reference::create(4326));
    Point_2D out;
    EXPECT_TRUE(cache.wgs84_to_map({ 12.5, -33.25 }, out));
    EXPECT_EQ(out, Point_2D(12.5, -33.25));
    const auto point = std::make_shared<Geometry::Point>(1.0, 2.0);
    // Compares pointers: with nothing to convert, the caller gets its own geometry object back,
    // not an equal copy.
    EXPECT_EQ(cache.project_from_wgs84(point), point);
    EXPECT_EQ(cache.project_from_wgs84(nullptr), nullptr);
    EXPECT_TRUE(cache.is_pannable());
}

TEST(Projection_cache, equal_sources_share_one_transformation_and_wgs84_is_found_once_asked)
{
    Projection_cache cache(Spatial_reference::create(3857));
    // This getter looks up without creating, so it answers null until a transformation from 4326
    // has been requested.
    EXPECT_EQ(cache.get_transformation_from_wgs84(), nullptr);
    const auto first = cache.get_transformation(Spatial_reference::create(4326));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(cache.get_transformation(Spatial_reference::create(4326)), first);
    EXPECT_EQ(cache.get_transformation_from_wgs84(), first);
    EXPECT_EQ(cache.get_transformation(nullptr), nullptr);
}

TEST(Projection_cache, web_mercator_round_trip_through_the_geometry_helpers)
{
    const auto mercator = Spatial_reference::create(3857);
    Projection_cache cache(mercator);
    Point_2D out;
    ASSERT_TRUE(cache.wgs84_to_map({ 10, 50 }, out));
    EXPECT_NEAR(out.x, 1113194.9079, 1e-3);
    EXPECT_NEAR(out.y, 6446275.8410, 1e-3);
    const auto back = cache.project_from_map(Spatial_reference::create(4326), std::make_shared<Geometry::Point>(out));
    const auto* point = dynamic_cast<const Geometry::Point*>(back.get());
    // The helper returns a general geometry, so the cast must be checked before the point is read.
    ASSERT_NE(point, nullptr);
    // 1e-9 degrees is about 0.1 mm on the ground.
    EXPECT_NEAR(point->get_x(), 10, 1e-9);
    EXPECT_NEAR(point->get_y(), 50, 1e-9);
    // The map's own reference object passes geometries through untouched.
    const auto same = std::make_shared<Geometry::Point>(out);
    EXPECT_EQ(cache.project_to_map(mercator, same), same);
    EXPECT_EQ(cache.project_from_map(mercator, same), same);
}

TEST(Projection_cache, to_map_between_projected_systems)
{
    Projection_cache cache(Spatial_reference::create(3857));
    const auto utm = Spatial_reference::create(32633);
    Point_2D out;
    ASSERT_TRUE(cache.to_map(utm, { 500000, 0 }, out));
    // Zone 33 has its central meridian at 33 * 6 - 183 = 15°E, which UTM places at easting 500000.
    EXPECT_NEAR(out.x, 1669792.3618, 1e-3); // 15°E on the equator
    EXPECT_NEAR(out.y, 0, 1e-6);
    // An equal reference is the identity.
    ASSERT_TRUE(cache.to_map(Spatial_reference::create(3857), { 7, 8 }, out));
    // Exact equality holds because the point is passed on as it is; a trip through lon/lat could
    // change the last digits.
    EXPECT_EQ(out, Point_2D(7, 8));
}

TEST(Projection_cache, a_failing_projection_answers_false_and_keeps_the_output)
{
    Projection_cache cache(Spatial_reference::create_local());
    // The start value differs from both the input and zero, so a write during the failed call
    // would show.
    Point_2D out(-1, -1);
    EXPECT_FALSE(cache.wgs84_to_map({ 3, 4 }, out));
    EXPECT_EQ(out, Point_2D(-1, -1));
}

TEST(Projection_cache, a_transformation_that_cannot_be_made_is_not_cached)
{
    Projection_cache cache(Spatial_reference::create(3857));
    EXPECT_EQ(cache.get_transformation(nullptr), nullptr);
    // The failed request above must leave nothing behind that this lookup could return.
    EXPECT_EQ(cache.get_transformation_from_wgs84(), nullptr);
    // The first conversion asks for the transformation from 4326 itself.
    Point_2D out;
    ASSERT_TRUE(cache.wgs84_to_map({ 0, 0 }, out));
    EXPECT_NE(cache.get_transformation_from_wgs84(), nullptr);
}

TEST(Projection_cache, points_outside_the_domain_are_nan_and_null_references_make_no_cache)
{
    Projection_cache cache(Spatial_reference::create(32661)); // UPS north
    Point_2D out;
    ASSERT_TRUE(cache.wgs84_to_map({ 0, -89.9 }, out));
    // The call succeeds although the point lies near the opposite pole, which a polar
    // stereographic projection sends towards infinity. Callers therefore have to look at the
    // coordinates as well as the result. At longitude 0 the distance falls on y, so y is the one
    // tested for size.
    EXPECT_TRUE(std::isnan(out.x) || std::isnan(out.y) || std::fabs(out.y) > 1e8);
    EXPECT_EQ(Map_renderer::make_projection_cache(nullptr), nullptr);
    EXPECT_NE(Map_renderer::make_projection_cache(Spatial_reference::create(4326)), nullptr);
}

// wgs84_to_map into UTM maps beside GeographicLib's UTM on seeded points
// within each point's own zone.
TEST(Projection_cache, utm_positions_match_geographiclib)
{
    // The fixed seed repeats the same points on every run with a given standard library, so a
    // failure can be reproduced.
    std::mt19937 random(160);
    std::uniform_real_distribution<double> latitude(-80, 84);
    std::uniform_real_distribution<double> offset(-3, 3);
    std::uniform_int_distribution<int> zone_of(1, 60);
    for (int i = 0; i < 300; ++i) {
        const int zone = zone_of(random);
        const double lat = latitude(random);
        // The offset stays within 3° of the central meridian: zone 31 gives 3°E and longitudes
        // from 0° to 6°.
        const double lon = zone * 6 - 183 + offset(random);
        const bool north = lat >= 0;
        // 326xx codes are the northern zones and 327xx the southern, so zone 33 gives 32633 or
        // 32733. Each point needs its own cache because the map reference changes with it.
        Projection_cache cache(Spatial_reference::create((north ? 32600 : 32700) + zone));
        Point_2D out;
        ASSERT_TRUE(cache.wgs84_to_map({ lon, lat }, out));
        int zone_used = 0;
        bool north_used = false;
        double x = 0;
        double y = 0;
        // Passing the zone stops GeographicLib from choosing one itself. At 5°E, 60°N it would
        // take zone 32, by the exception for Norway, while the map here is in zone 31.
        GeographicLib::UTMUPS::Forward(lat, lon, zone_used, north_used, x, y, zone);
        EXPECT_NEAR(out.x, x, 1e-3) << lon << ' ' << lat;
        EXPECT_NEAR(out.y, y, 1e-3) << lon << ' ' << lat;
    }
}

} // namespace Projection_cache_test
