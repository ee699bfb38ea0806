/*
 * Checks the longitude limits of UTM zone cells, the clamping of longitudes before projection, and
 * the outline type Zone_polygon. Limits are looked up by zone number and band letter, in degrees,
 * and stay within ±179.9999. An outline keeps its corners in points, with the first repeated at
 * the end, and edge_start holds the index at which each side begins; label_point depends on both.
 */
#include "map_renderer/grids/zone_designations.h"

#include "map_renderer/grids/Zone_polygon.h"

#include <gtest/gtest.h>

#include <cmath>

namespace zone_designations_test {

using namespace Vexa_runtimecore;
using Geometry::Point_2D;
using Map_renderer::utm_zone_east_limit;
using Map_renderer::utm_zone_west_limit;
using Map_renderer::Zone_polygon;

TEST(zone_designations, east_limits_of_zone_cells)
{
    struct Case
    {
        int zone;
        char band;
        double east;
    };
    // A regular zone ends at zone × 6 - 180, so 31 ends at 6. Band V narrows zone 31 to 3. In band
    // X the zones 31, 33, 35 and 37 are widened to end at 9, 21, 33 and 42, while 32 keeps its
    // regular 12. Zone 60 would end at 180 and is held to 179.9999.
    const Case cases[] = {
        { 31, 'V', 3 },
        { 31, 'U', 6 },
        { 31, 'X', 9 },
        { 32, 'X', 12 },
        { 33, 'X', 21 },
        { 35, 'X', 33 },
        { 37, 'X', 42 },
        { 32, 'V', 12 },
        { 1, 'C', -174 },
        { 60, 'C', 179.9999 },
        { 31, 'v', 6 }, // upper case only
        { 31, 'x', 6 },
        // Outside the tables: the clamped zone's regular limit.
        { 0, 'N', -174 },
        { -40, 'N', -174 },
        { 61, 'N', 179.9999 },
        { 1 << 30, 'N', 179.9999 },
        { 31, 'Z', 6 },
        { 31, '\0', 6 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(utm_zone_east_limit(c.zone, c.band), c.east) << c.zone << c.band;
}

TEST(zone_designations, west_limits_of_zone_cells)
{
    EXPECT_EQ(utm_zone_west_limit(1, 'C'), -179.9999);
    // Cells must meet without a gap: 32V begins at 3, where 31V ends, and 33X begins at 9, where
    // 31X ends.
    EXPECT_EQ(utm_zone_west_limit(32, 'V'), 3);
    EXPECT_EQ(utm_zone_west_limit(31, 'V'), 0);
    EXPECT_EQ(utm_zone_west_limit(33, 'X'), 9);
    EXPECT_EQ(utm_zone_west_limit(35, 'X'), 21);
    EXPECT_EQ(utm_zone_west_limit(37, 'X'), 33);
    EXPECT_EQ(utm_zone_west_limit(38, 'X'), 42);
    // Zone numbers out of range are clamped first: -3 counts as zone 1 and 99 as zone 60, whose
    // west limit is 174.
    EXPECT_EQ(utm_zone_west_limit(-3, 'X'), -179.9999);
    EXPECT_EQ(utm_zone_west_limit(99, 'X'), 174);
}

TEST(zone_designations, longitudes_for_projection_are_clamped)
{
    EXPECT_EQ(Map_renderer::clamp_grid_longitude(180), 179.9999);
    // Longitudes are cut off, not wrapped: 500 becomes 179.9999, not 140.
    EXPECT_EQ(Map_renderer::clamp_grid_longitude(500), 179.9999);
    EXPECT_EQ(Map_renderer::clamp_grid_longitude(-180), -179.9999);
    EXPECT_EQ(Map_renderer::clamp_grid_longitude(12.5), 12.5);
    // NaN passes through, so a caller can still recognise it afterwards.
    EXPECT_TRUE(std::isnan(Map_renderer::clamp_grid_longitude(std::nan(""))));
}

TEST(zone_designations, a_copied_outline_owns_its_points)
{
    Zone_polygon source;
    // The corners run from the south-west to the north-west, north-east and south-east, and then
    // back to the first.
    source.points = { { 0, 0 }, { 0, 1 }, { 1, 1 }, { 1, 0 }, { 0, 0 } };
    source.extent = Geometry::Envelope_2D(0, 0, 1, 1);
    source.edge_start = { 0, 1, 2, 3 };
    source.axis_aligned = true;
    source.straight_edges = true;
    Zone_polygon copy = source;
    // Changes the copy alone; if the two shared their points, the source would change as well.
    copy.points[1] = { 5, 5 };
    EXPECT_EQ(source.points[1], Point_2D(0, 1));
    EXPECT_EQ(copy.edge_start, source.edge_start);
    EXPECT_TRUE(copy.axis_aligned && copy.straight_edges);
    // The corners of a straight cell, and its north side between the second
    // and third corner index.
    EXPECT_EQ(source.points[source.edge_start[Zone_polygon::north]], Point_2D(0, 1));
    EXPECT_EQ(source.points[source.edge_start[Zone_polygon::east]], Point_2D(1, 1));

    const Zone_polygon empty_copy = Zone_polygon::empty();
    EXPECT_TRUE(empty_copy.points.empty());
    // The empty outline has a NaN extent, so comparisons against it are false.
    EXPECT_TRUE(std::isnan(empty_copy.extent.xmin) && std::isnan(empty_copy.extent.ymax));
    EXPECT_EQ(empty_copy.edge_start, (std::array<std::int32_t, 4> { 0, 0, 0, 0 }));
    EXPECT_FALSE(empty_copy.axis_aligned || empty_copy.straight_edges);
    Point_2D label(7, 7);
    EXPECT_FALSE(empty_copy.label_point(label));
}

TEST(zone_designations, label_points_of_skewed_and_degenerate_outlines)
{
    Zone_polygon skewed;
    // A parallelogram whose diagonals cross at (2.5, 2), which is also the mean of its four
    // corners.
    skewed.points = { { 0, 0 }, { 1, 4 }, { 5, 4 }, { 4, 0 }, { 0, 0 } };
    skewed.edge_start = { 0, 1, 2, 3 };
    Point_2D label;
    ASSERT_TRUE(skewed.label_point(label));
    EXPECT_NEAR(label.x, 2.5, 1e-12);
    EXPECT_NEAR(label.y, 2, 1e-12);
    // Every corner in one place: no point is computed, the out point stays.
    Zone_polygon collapsed;
    collapsed.points = { { 1, 1 }, { 1, 1 }, { 1, 1 }, { 1, 1 }, { 1, 1 } };
    collapsed.edge_start = { 0, 1, 2, 3 };
    Point_2D kept(9, 9);
    // The result is true even here, so true alone does not prove that the label point was written.
    // Callers should give it a usable value beforehand.
    EXPECT_TRUE(collapsed.label_point(kept));
    EXPECT_EQ(kept, Point_2D(9, 9));
}

} // namespace zone_designations_test
