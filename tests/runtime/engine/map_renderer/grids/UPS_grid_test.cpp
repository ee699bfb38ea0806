/*
 * Checks the polar part of the grid: how a map's spatial reference is sorted into north, south or
 * not polar, where the two axes through the pole end, and how the boundary towards the UTM zones
 * is assembled. A grid first gets the map's reference; after that the axes come out in map units
 * when a Projection_cache is passed. The boundary is put together from the outlines of a UTM_grid,
 * projected through the cache given with it. Expected points are mostly projected independently
 * from longitude and latitude.
 */
#include "map_renderer/grids/UPS_grid.h"

#include "geometry/spatial_reference/Spatial_reference.h"
#include "map_renderer/grids/Projection_cache.h"
#include "map_renderer/grids/UTM_grid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace UPS_grid_test {

using namespace Vexa_runtimecore;
using Geometry::Point_2D;
using Geometry::Spatial_reference;
using Map_renderer::Polar_kind;
using Map_renderer::polar_kind_of;
using Map_renderer::Projection_cache;
using Map_renderer::UPS_grid;
using Map_renderer::UTM_grid;

double distance(const Point_2D& a, const Point_2D& b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

TEST(UPS_grid, polar_kinds_of_spatial_references)
{
    // The polar references are two polar stereographic maps (3413, 3031) and the two UPS
    // references (32661, 32761). 32633 is a UTM zone: being projected in metres is not enough to
    // count as polar.
    const std::pair<int, Polar_kind> cases[] = {
        { 3413, Polar_kind::north },
        { 32661, Polar_kind::north },
        { 3031, Polar_kind::south },
        { 32761, Polar_kind::south },
        { 4326, Polar_kind::none },
        { 3857, Polar_kind::none },
        { 32633, Polar_kind::none },
    };
    for (const auto& [wkid, kind] : cases) {
        const auto reference = Spatial_reference::create(wkid);
        // Stops the test here, because the next line dereferences the pointer.
        ASSERT_NE(reference, nullptr) << wkid;
        EXPECT_EQ(polar_kind_of(*reference), kind) << wkid;
    }
}

TEST(UPS_grid, the_kind_is_classified_once)
{
    UPS_grid grid;
    EXPECT_EQ(grid.get_spatial_reference(), nullptr);
    // A reference that is not polar leaves the kind open, so the later 3031 can still set it. Once
    // south is found it sticks: the 3413 map below no longer changes it.
    grid.set_map_spatial_reference(Spatial_reference::create(4326));
    EXPECT_EQ(grid.get_kind(), Polar_kind::none);
    grid.set_map_spatial_reference(Spatial_reference::create(3031));
    EXPECT_EQ(grid.get_kind(), Polar_kind::south);
    ASSERT_NE(grid.get_spatial_reference(), nullptr);
    // The grid reports the UPS reference of its hemisphere, not the map's: a 3031 map yields
    // 32761.
    EXPECT_EQ(grid.get_spatial_reference()->get_wkid(), 32761);
    grid.set_map_spatial_reference(Spatial_reference::create(3413));
    EXPECT_EQ(grid.get_kind(), Polar_kind::south);
}

TEST(UPS_grid, a_map_that_is_not_polar_has_nan_axes_and_no_boundary)
{
    UPS_grid grid;
    grid.set_map_spatial_reference(Spatial_reference::create(3857));
    Point_2D a;
    Point_2D b;
    // Not a number marks an axis that does not exist, so callers have to test for it before
    // drawing.
    grid.get_meridian_axis(a, b, nullptr);
    EXPECT_TRUE(std::isnan(a.x) && std::isnan(b.y));
    UTM_grid zones;
    Projection_cache cache(Spatial_reference::create(3857));
    EXPECT_TRUE(grid.get_boundary(zones, cache).empty());
}

TEST(UPS_grid, north_axes_run_through_the_pole_on_the_84th_parallel)
{
    UPS_grid grid;
    const auto map_sr = Spatial_reference::create(3413);
    grid.set_map_spatial_reference(map_sr);
    Projection_cache map(map_sr);
    Point_2D pole;
    // Points go in as longitude, then latitude. At the pole the longitude has no effect on the
    // result, so 0 serves.
    ASSERT_TRUE(map.wgs84_to_map({ 0, 90 }, pole));
    Point_2D expected_a;
    Point_2D expected_b;
    ASSERT_TRUE(map.wgs84_to_map({ 0, 84 }, expected_a));
    ASSERT_TRUE(map.wgs84_to_map({ 180, 84 }, expected_b));
    Point_2D a;
    Point_2D b;
    grid.get_meridian_axis(a, b, &map);
    EXPECT_NEAR(distance(a, expected_a), 0, 1e-3);
    EXPECT_NEAR(distance(b, expected_b), 0, 1e-3);
    // In a polar stereographic map a parallel is a circle around the pole, so the ends at 0° and
    // 180° lie opposite each other and their midpoint is the pole.
    EXPECT_NEAR(distance(Point_2D((a.x + b.x) / 2, (a.y + b.y) / 2), pole), 0, 1e-3);
    Point_2D c;
    Point_2D d;
    grid.get_cross_axis(c, d, &map);
    EXPECT_NEAR(distance(c, pole), distance(a, pole), 1e-3);
    EXPECT_NEAR(distance(d, pole), distance(a, pole), 1e-3);
    // Without a map cache the axis stays in UPS metres around (2e6, 2e6).
    grid.get_meridian_axis(a, b, nullptr);
    EXPECT_NEAR(a.x, 2000000, 1e-6);
    EXPECT_NEAR(b.x, 2000000, 1e-6);
    EXPECT_NEAR((a.y + b.y) / 2, 2000000, 1e-3);
    // In north UPS the 0° meridian runs down from the pole, so a, its end at 84°N, has the smaller
    // northing.
    EXPECT_LT(a.y, b.y);
}

TEST(UPS_grid, south_axes_lie_on_the_80th_parallel)
{
    UPS_grid grid;
    const auto map_sr = Spatial_reference::create(3031);
    grid.set_map_spatial_reference(map_sr);
    Projection_cache map(map_sr);
    Point_2D pole;
    ASSERT_TRUE(map.wgs84_to_map({ 0, -90 }, pole));
    Point_2D on_circle;
    // The longitude 45 is arbitrary: each point at 80°S is equally far from the pole, so one
    // sample gives the radius for all four axis ends.
    ASSERT_TRUE(map.wgs84_to_map({ 45, -80 }, on_circle));
    const double radius = distance(on_circle, pole);
    Point_2D a, b, c, d;
    grid.get_meridian_axis(a, b, &map);
    grid.get_cross_axis(c, d, &map);
    for (const Point_2D& p : { a, b, c, d })
        EXPECT_NEAR(distance(p, pole), radius, 1e-3);
}

TEST(UPS_grid, the_north_boundary_joins_the_north_edges_of_the_57_band_x_zones)
{
    UPS_grid grid;
    grid.set_map_spatial_reference(Spatial_reference::create(32661));
    UTM_grid zones;
    Projection_cache geographic(Spatial_reference::create(4326));
    // Bands X of zones 32, 34 and 36 do not exist, which leaves 60 - 3 = 57 zones and 114 points.
    // The points are in degrees because the cache is geographic, although the grid's map is 32661.
    const auto& boundary = grid.get_boundary(zones, geographic);
    // Straight edges in a geographic map: two points per zone.
    ASSERT_EQ(boundary.size(), 57u * 2);
    EXPECT_EQ(boundary.front().x, -179.9999);
    EXPECT_EQ(boundary.back().x, 179.9999);
    for (std::size_t i = 0; i < boundary.size(); ++i) {
        EXPECT_EQ(boundary[i].y, 84);
        if (i > 0) {
            // Equality is allowed because neighbouring zones both contribute their common corner,
            // as at 9°E.
            EXPECT_LE(boundary[i - 1].x, boundary[i].x);
        }
    }
    // 31X ends at 9°E where 33X begins.
    EXPECT_NE(std::find(boundary.begin(), boundary.end(), Point_2D(9, 84)), boundary.end());
    // Built once.
    EXPECT_EQ(&grid.get_boundary(zones, geographic), &boundary);
}

TEST(UPS_grid, the_south_boundary_runs_west_to_east_along_80_south)
{
    UPS_grid grid;
    const auto map_sr = Spatial_reference::create(32761);
    grid.set_map_spatial_reference(map_sr);
    UTM_grid zones;
    Projection_cache map(map_sr);
    const auto& boundary = grid.get_boundary(zones, map);
    // Two points for each of the 60 zones would make 120. More than that shows the edges were
    // subdivided to follow the circle.
    ASSERT_GT(boundary.size(), 120u);
    Point_2D first;
    ASSERT_TRUE(map.wgs84_to_map({ -179.9999, -80 }, first));
    EXPECT_NEAR(distance(boundary.front(), first), 0, 1e-6);
    // UPS places the pole at easting and northing 2,000,000.
    const Point_2D pole(2000000, 2000000);
    for (const Point_2D& p : boundary)
        EXPECT_NEAR(distance(p, pole), distance(first, pole), 1e-3);
}

} // namespace UPS_grid_test
