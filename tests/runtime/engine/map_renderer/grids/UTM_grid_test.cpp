/*
 * Checks the zone model behind the renderer: which zones and bands an extent touches, which
 * designations exist, and what outline each has in a given map. GeographicLib serves as the
 * independent reference for zones and bands. Outlines are built on request through a
 * Projection_cache and then kept by the model, so the tests depend on call order: a zone may turn
 * from valid to invalid once its outline has proved empty. Tests that switch to another map
 * therefore take another UTM_grid. The national grid answers the same questions with a smaller set
 * of zones.
 */
#include "map_renderer/grids/UTM_grid.h"

#include "geometry/spatial_reference/Spatial_reference.h"
#include "map_renderer/grids/Projection_cache.h"
#include "map_renderer/grids/USN_grid.h"
#include "map_renderer/grids/zone_designations.h"

#include <GeographicLib/MGRS.hpp>
#include <GeographicLib/UTMUPS.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>

namespace UTM_grid_test {

using namespace Vexa_runtimecore;
using Geometry::Point_2D;
using Geometry::Spatial_reference;
using Map_renderer::band_index;
using Map_renderer::band_letter;
using Map_renderer::Projection_cache;
using Map_renderer::USN_grid;
using Map_renderer::UTM_grid;
using Map_renderer::Zone_polygon;

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

struct Range
{
    int zone_min;
    int zone_max;
    char band_min;
    char band_max;
};

// Forwards to get_zone_range with the four outputs gathered in a Range. When it returns false the
// caller's Range keeps its earlier contents.
bool range_of(const UTM_grid& grid, double west, double south, double east, double north, Range& range)
{
    return grid.get_zone_range(
        west, south, east, north, range.zone_min, range.zone_max, range.band_min, range.band_max);
}

// The band letter GeographicLib's MGRS text gives the point, and its UTM zone.
char oracle_band(double lat, double lon)
{
    int zone = 0;
    bool north = false;
    double x = 0;
    double y = 0;
    GeographicLib::UTMUPS::Forward(lat, lon, zone, north, x, y);
    std::string text;
    GeographicLib::MGRS::Forward(zone, north, x, y, lat, 0, text);
    // Inside the UTM area the text starts with two zone digits, as in 32V, so the band is at index
    // 2. Polar texts have no digits there, so callers keep latitudes from -80 to below 84.
    return text[2];
}

int oracle_zone(double lat, double lon)
{
    // StandardZone applies the Norway and Svalbard exceptions, so the result can differ from plain
    // 6° arithmetic.
    return GeographicLib::UTMUPS::StandardZone(lat, lon);
}

TEST(UTM_grid, band_letters_skip_i_and_o)
{
    EXPECT_EQ(band_letter(0), 'C');
    EXPECT_EQ(band_letter(5), 'H');
    // 'C' plus 6 would be I, so one letter is skipped from index 6 on and two from index 11 on.
    // The 20 bands thus run from C to X.
    EXPECT_EQ(band_letter(6), 'J');
    EXPECT_EQ(band_letter(10), 'N');
    EXPECT_EQ(band_letter(11), 'P');
    EXPECT_EQ(band_letter(19), 'X');
    // Indexes outside 0 to 19 give '?' instead of a letter beyond the bands.
    EXPECT_EQ(band_letter(20), '?');
    EXPECT_EQ(band_letter(-1), '?');
    for (int k = 0; k < Map_renderer::band_count; ++k)
        EXPECT_EQ(band_index(band_letter(k)), k);
    EXPECT_EQ(band_index('I'), -1);
    EXPECT_EQ(band_index('O'), -1);
    // Lower case letters are not accepted.
    EXPECT_EQ(band_index('x'), -1);
    // The key is the zone times 100 plus the letter's character code: 3200 + 86. Capital letters
    // have codes below 100, so keys of different zones cannot collide.
    EXPECT_EQ(Map_renderer::zone_key(32, 'V'), 3286);
}

TEST(UTM_grid, zone_ranges_with_the_norway_and_svalbard_rules)
{
    struct Case
    {
        double west, south, east, north;
        Range expected;
    };
    // The second row starts at 4°E, which plain arithmetic puts in zone 31, but 32V begins at 3°E.
    // In the third row 10°E falls in zone 32, which has no band X, so the range grows to 33. 180°
    // would give zone 61 and is held at 60; latitudes beyond -80 and 84 are held at bands C and X.
    const Case cases[] = {
        { 2, 57, 8, 63, { 31, 32, 'V', 'V' } },
        { 4, 57, 8, 63, { 32, 32, 'V', 'V' } },
        { 2, 74, 10, 80, { 31, 33, 'X', 'X' } },
        { 179, 0, 180, 1, { 60, 60, 'N', 'N' } },
        { -180, -90, -179, -85, { 1, 1, 'C', 'C' } },
        { 0, 84, 1, 90, { 31, 31, 'X', 'X' } },
        // Extents of a million degrees clamp instead of overflowing.
        { -1e6, -1e6, 1e6, 1e6, { 1, 60, 'C', 'X' } },
        { -1e300, 0, 1e300, 1, { 1, 60, 'N', 'N' } },
    };
    UTM_grid grid;
    for (const Case& c : cases) {
        Range range {};
        ASSERT_TRUE(range_of(grid, c.west, c.south, c.east, c.north, range));
        EXPECT_EQ(range.zone_min, c.expected.zone_min) << c.west << ' ' << c.south;
        EXPECT_EQ(range.zone_max, c.expected.zone_max) << c.west << ' ' << c.south;
        EXPECT_EQ(range.band_min, c.expected.band_min) << c.west << ' ' << c.south;
        EXPECT_EQ(range.band_max, c.expected.band_max) << c.west << ' ' << c.south;
    }
}

TEST(UTM_grid, non_finite_extents_have_no_zone_range)
{
    UTM_grid grid;
    USN_grid usn;
    for (const double bad : { nan, inf, -inf }) {
        // Filled with a recognisable value beforehand, so the check of zone_min shows that
        // rejected extents leave the output alone.
        Range range { 7, 7, 'Q', 'Q' };
        EXPECT_FALSE(range_of(grid, bad, 0, 1, 1, range));
        EXPECT_FALSE(range_of(grid, 0, bad, 1, 1, range));
        EXPECT_FALSE(range_of(grid, 0, 0, bad, 1, range));
        EXPECT_FALSE(range_of(usn, 0, 0, 1, bad, range));
        EXPECT_EQ(range.zone_min, 7);
    }
}

// 2000 seeded points: the degenerate extent of each point gives the band of
// its MGRS text and a zone range holding its UTM zone; only bands V and X
// widen the range.
TEST(UTM_grid, zone_designations_match_geographiclib)
{
    std::mt19937 random(2000);
    std::uniform_real_distribution<double> latitude(-80, 84);
    std::uniform_real_distribution<double> longitude(-180, 180);
    UTM_grid grid;
    int in_band_x = 0;
    for (int i = 0; i < 2000; ++i) {
        // Half the points inside the irregular area, where the rules bite.
        const bool irregular = i % 2 == 0;
        // Shifting the latitude to 0..164 and taking it modulo 28 gives 56° to 84°, bands V to X.
        // The longitude likewise folds into 0° to 42°E, zones 31 to 37.
        const double lat = irregular ? 56 + std::fmod(latitude(random) + 80, 28) : latitude(random);
        const double lon = irregular ? std::fmod(longitude(random) + 180, 42) : longitude(random);
        // At 84° the UTM area ends and the reference text turns polar, so its third character
        // would no longer be a band.
        if (lat >= 84)
            continue;
        Range range {};
        ASSERT_TRUE(range_of(grid, lon, lat, lon, lat, range));
        const char band = oracle_band(lat, lon);
        const int zone = oracle_zone(lat, lon);
        EXPECT_EQ(range.band_min, band) << lon << ' ' << lat;
        EXPECT_EQ(range.band_max, band) << lon << ' ' << lat;
        // The range has to contain the true zone but may be wider, so it is compared from both
        // sides.
        EXPECT_LE(range.zone_min, zone) << lon << ' ' << lat;
        EXPECT_GE(range.zone_max, zone) << lon << ' ' << lat;
        if (band == 'X') {
            ++in_band_x;
            const int regular = static_cast<int>(std::floor((lon + 180) / 6)) + 1;
            // Zones 32, 34 and 36 do not exist in band X, so a point in such a column gets both
            // neighbours. At 7°E the plain zone is floor(187 / 6) + 1 = 32 and the range is 31 to
            // 33, a difference of 2.
            const bool widened = regular == 32 || regular == 34 || regular == 36;
            EXPECT_EQ(range.zone_max - range.zone_min, widened ? 2 : 0) << lon << ' ' << lat;
        } else if (band != 'V') {
            EXPECT_EQ(range.zone_min, range.zone_max) << lon << ' ' << lat;
        }
    }
    // Makes sure the band X branch was really exercised.
    EXPECT_GT(in_band_x, 100);
}

TEST(UTM_grid, valid_designations_counts_and_neighbours)
{
    UTM_grid grid;
    EXPECT_FALSE(grid.is_valid_zone(32, 'X'));
    EXPECT_FALSE(grid.is_valid_zone(34, 'X'));
    EXPECT_FALSE(grid.is_valid_zone(60, 'Y'));
    EXPECT_FALSE(grid.is_valid_zone(10, 'I'));
    EXPECT_FALSE(grid.is_valid_zone(0, 'N'));
    EXPECT_FALSE(grid.is_valid_zone(61, 'N'));
    EXPECT_TRUE(grid.is_valid_zone(31, 'X'));
    EXPECT_TRUE(grid.is_valid_zone(32, 'V'));
    int valid = 0;
    // The loop runs past both ends of the zone numbers and over the whole alphabet, so anything
    // wrongly accepted raises the count. The total is 60 * 20 minus the three missing X cells:
    // 1197.
    for (int zone = -2; zone <= 63; ++zone)
        for (int letter = 'A'; letter <= 'Z'; ++letter)
            valid += grid.is_valid_zone(zone, static_cast<char>(letter)) ? 1 : 0;
    EXPECT_EQ(valid, 1197);
    EXPECT_EQ(grid.zone_count(), 1197);

    bool west = false, south = false, north = false, east = false;
    // The outputs are ordered west, south, north, east; swapping two of them would still compile.
    grid.get_missing_neighbours(10, 'H', west, south, north, east);
    EXPECT_FALSE(west || south || north || east); // H's north neighbour is J
    grid.get_missing_neighbours(10, 'N', west, south, north, east);
    EXPECT_FALSE(north); // and N's is P
    // Zone 60 has no east neighbour because neighbours do not wrap around to zone 1. C is the
    // lowest band, so there is nothing to the south.
    grid.get_missing_neighbours(60, 'C', west, south, north, east);
    EXPECT_TRUE(east);
    EXPECT_TRUE(south);
    EXPECT_FALSE(west);
    grid.get_missing_neighbours(1, 'X', west, south, north, east);
    EXPECT_TRUE(west);
    EXPECT_TRUE(north);
    grid.get_missing_neighbours(33, 'X', west, south, north, east);
    EXPECT_TRUE(west); // no 32X
    EXPECT_TRUE(east); // no 34X
}

TEST(USN_grid, national_grid_zones)
{
    USN_grid grid;
    Range range {};
    EXPECT_FALSE(range_of(grid, -10, 35, 30, 70, range)); // Europe
    // -125° lies in zone 10 and -60° in zone 21. Latitude 90 is held at W, the top band of the
    // national grid, where the plain UTM grid would give X.
    ASSERT_TRUE(range_of(grid, -125, 20, -60, 90, range));
    EXPECT_EQ(range.zone_min, 10);
    EXPECT_EQ(range.zone_max, 21);
    EXPECT_EQ(range.band_min, 'Q');
    EXPECT_EQ(range.band_max, 'W');
    // Validity is decided for each pair of zone and band, not for a rectangle of zones and bands:
    // P exists in zone 14 but not in 13.
    EXPECT_FALSE(grid.is_valid_zone(13, 'P'));
    EXPECT_TRUE(grid.is_valid_zone(14, 'P'));
    EXPECT_FALSE(grid.is_valid_zone(23, 'V'));
    EXPECT_FALSE(grid.is_valid_zone(10, 'N'));
    int valid = 0;
    for (int zone = 0; zone <= 61; ++zone)
        for (int letter = 'A'; letter <= 'Z'; ++letter)
            valid += grid.is_valid_zone(zone, static_cast<char>(letter)) ? 1 : 0;
    EXPECT_EQ(valid, 123);
    EXPECT_EQ(grid.zone_count(), 123);
    // Bands merge into one column only if every band between the two letters exists in that zone.
    EXPECT_TRUE(grid.is_column_mergeable(14, 'S', 'W'));
    EXPECT_FALSE(grid.is_column_mergeable(13, 'P', 'R')); // no 13P
}

// Every valid outline in a geographic map runs exactly along the longitudes
// at which GeographicLib changes zones: points 1e-6° inside each edge are of
// the outline's zone and band.
TEST(UTM_grid, zone_outlines_follow_the_zone_boundaries_of_geographiclib)
{
    UTM_grid grid;
    Projection_cache cache(Spatial_reference::create(4326));
    int outlines = 0;
    for (int zone = 1; zone <= 60; ++zone) {
        for (int k = 0; k < Map_renderer::band_count; ++k) {
            const char band = band_letter(k);
            if (!grid.is_valid_zone(zone, band))
                continue;
            const Zone_polygon& outline = grid.get_zone_polygon(zone, band, cache);
            ASSERT_FALSE(outline.is_empty()) << zone << band;
            ++outlines;
            EXPECT_TRUE(outline.axis_aligned);
            EXPECT_TRUE(outline.straight_edges);
            const auto& e = outline.extent;
            // The ring is closed, and its edges run clockwise from the south-west corner: west,
            // north, east, south. edge_start holds the index in points at which each edge begins.
            EXPECT_EQ(outline.points.front(), outline.points.back());
            EXPECT_EQ(outline.points[outline.edge_start[Zone_polygon::west]], Point_2D(e.xmin, e.ymin));
            EXPECT_EQ(outline.points[outline.edge_start[Zone_polygon::north]], Point_2D(e.xmin, e.ymax));
            EXPECT_EQ(outline.points[outline.edge_start[Zone_polygon::east]], Point_2D(e.xmax, e.ymax));
            EXPECT_EQ(outline.points[outline.edge_start[Zone_polygon::south]], Point_2D(e.xmax, e.ymin));
            Point_2D label;
            ASSERT_TRUE(outline.label_point(label));
            EXPECT_EQ(label, Point_2D((e.xmin + e.xmax) / 2, (e.ymin + e.ymax) / 2));
            // The samples stay off the band limits, and the longitudes are moved 1e-6° inwards,
            // because a point exactly on an edge belongs to one of the two zones only.
            for (const double f : { 0.01, 0.5, 0.99 }) {
                const double lat = e.ymin + f * (e.ymax - e.ymin);
                for (const double lon : { e.xmin + 1e-6, e.xmax - 1e-6 }) {
                    EXPECT_EQ(oracle_zone(lat, lon), zone) << zone << band << ' ' << lon << ' ' << lat;
                    EXPECT_EQ(oracle_band(lat, lon), band) << zone << band << ' ' << lon << ' ' << lat;
                }
            }
        }
    }
    EXPECT_EQ(outlines, 1197);
    // The irregular cells.
    const auto extent_of = [&](int zone, char band) { return grid.get_zone_polygon(zone, band, cache).extent; };
    EXPECT_EQ(extent_of(31, 'V').xmin, 0);
    EXPECT_EQ(extent_of(31, 'V').xmax, 3);
    EXPECT_EQ(extent_of(32, 'V').xmin, 3);
    EXPECT_EQ(extent_of(32, 'V').xmax, 12);
    // With 32X, 34X and 36X gone, the remaining X cells widen to meet: 31X ends and 33X begins at
    // 9°E, 35X ends and 37X begins at 33°E.
    EXPECT_EQ(extent_of(31, 'X').xmax, 9);
    EXPECT_EQ(extent_of(33, 'X').xmin, 9);
    EXPECT_EQ(extent_of(35, 'X').xmax, 33);
    EXPECT_EQ(extent_of(37, 'X').xmin, 33);
    EXPECT_EQ(extent_of(37, 'X').xmax, 42);
    EXPECT_EQ(extent_of(37, 'X').ymax, 84);
    EXPECT_EQ(extent_of(1, 'C').xmin, -179.9999);
    EXPECT_EQ(extent_of(60, 'C').xmax, 179.9999);
    EXPECT_EQ(extent_of(1, 'C').ymin, -80);
    // The same reference for every request.
    EXPECT_EQ(&grid.get_zone_polygon(10, 'T', cache), &grid.get_zone_polygon(10, 'T', cache));
    // Invalid designations all share one static empty outline, so callers get a valid reference in
    // that case too.
    EXPECT_EQ(&grid.get_zone_polygon(32, 'X', cache), &Zone_polygon::empty());
}

TEST(UTM_grid, web_mercator_outlines_are_axis_aligned_and_utm_outlines_curve)
{
    UTM_grid grid;
    Projection_cache mercator(Spatial_reference::create(3857));
    const Zone_polygon& straight = grid.get_zone_polygon(33, 'U', mercator);
    ASSERT_FALSE(straight.is_empty());
    EXPECT_TRUE(straight.axis_aligned);
    // Four corners and the repeated first point: straight edges need no points in between.
    EXPECT_EQ(straight.points.size(), 5u);

    // The first model already holds its outlines in Web Mercator, so the UTM map needs a model of
    // its own.
    UTM_grid in_utm;
    Projection_cache utm(Spatial_reference::create(32633));
    const Zone_polygon& curved = in_utm.get_zone_polygon(33, 'U', utm);
    ASSERT_FALSE(curved.is_empty());
    EXPECT_FALSE(curved.axis_aligned);
    EXPECT_GT(curved.points.size(), 5u);
    Point_2D label;
    ASSERT_TRUE(curved.label_point(label));
    // Zone 33's central meridian, 15°E, has easting 500,000 in this map, so a label in the middle
    // of the zone must lie there.
    EXPECT_NEAR(label.x, 500000, 1);
    EXPECT_GT(label.y, curved.extent.ymin);
    EXPECT_LT(label.y, curved.extent.ymax);
}

TEST(UTM_grid, merged_columns_drop_the_inner_band_boundaries)
{
    UTM_grid grid;
    Projection_cache cache(Spatial_reference::create(4326));
    Zone_polygon column;
    // C to M are the ten bands south of the equator, 80°S to 0°, in zone 10 between 126°W and
    // 120°W.
    ASSERT_TRUE(grid.get_column_polygon(10, 'C', 'M', cache, column));
    // Geographic edges are straight: the west edge keeps one point per band.
    EXPECT_EQ(column.extent.xmin, -126);
    EXPECT_EQ(column.extent.xmax, -120);
    EXPECT_EQ(column.extent.ymin, -80);
    EXPECT_EQ(column.extent.ymax, 0);
    EXPECT_TRUE(column.axis_aligned);
    EXPECT_EQ(column.points.front(), column.points.back());
    EXPECT_EQ(column.points[column.edge_start[Zone_polygon::north]], Point_2D(-126, 0));
    EXPECT_EQ(column.points[column.edge_start[Zone_polygon::east]], Point_2D(-120, 0));
    EXPECT_EQ(column.points[column.edge_start[Zone_polygon::south]], Point_2D(-120, -80));
    // One west point for each of the ten bands fills indexes 0 to 9, so the north edge begins at
    // 10, the north-west corner.
    EXPECT_EQ(column.edge_start[Zone_polygon::north], 10);
    for (int i = 0; i < column.edge_start[Zone_polygon::north]; ++i)
        EXPECT_EQ(column.points[i].x, -126);

    Zone_polygon untouched;
    untouched.points.push_back({ 1, 2 });
    // 32V reaches west to 3°E while 32T starts at 6°E, so their west edges do not form one line.
    // The merge is refused and the output keeps its single point.
    EXPECT_FALSE(grid.get_column_polygon(32, 'T', 'V', cache, untouched));
    EXPECT_EQ(untouched.points.size(), 1u);
    ASSERT_TRUE(grid.get_column_polygon(10, 'T', 'T', cache, untouched));
    // A successful call replaces the old contents: the point added above is gone, and a column of
    // one band equals that zone's own outline.
    EXPECT_EQ(untouched.points, grid.get_zone_polygon(10, 'T', cache).points);
}

// A polar map cannot project the far hemisphere: the zone is built once as
// empty, turns invalid and its neighbours report it missing.
TEST(UTM_grid, a_zone_that_cannot_be_projected_becomes_invalid)
{
    UTM_grid grid;
    Projection_cache polar(Spatial_reference::create(32661));
    ASSERT_TRUE(grid.is_valid_zone(10, 'C'));
    // Emptiness is found out by building the outline, not in advance, so these two checks must
    // come before the get_zone_polygon call.
    EXPECT_FALSE(grid.is_known_empty(10, 'C'));
    EXPECT_TRUE(grid.get_zone_polygon(10, 'C', polar).is_empty());
    EXPECT_TRUE(grid.is_known_empty(10, 'C'));
    EXPECT_FALSE(grid.is_valid_zone(10, 'C'));
    bool west = false, south = false, north = false, east = false;
    // 10C lies south of 10D and west of 11C, so each of the two must now count one neighbour
    // fewer.
    grid.get_missing_neighbours(10, 'D', west, south, north, east);
    EXPECT_TRUE(south);
    grid.get_missing_neighbours(11, 'C', west, south, north, east);
    EXPECT_TRUE(west);
    // The north still draws.
    EXPECT_FALSE(grid.get_zone_polygon(10, 'W', polar).is_empty());
}

TEST(UTM_grid, bad_maps_do_not_crash)
{
    UTM_grid grid;
    Projection_cache local(Spatial_reference::create_local());
    // Lon/lat cannot go into a local map: the zone is empty, not drawn in
    // degrees.
    EXPECT_TRUE(grid.get_zone_polygon(10, 'T', local).is_empty());
    EXPECT_FALSE(grid.is_valid_zone(10, 'T'));
    Projection_cache mercator(Spatial_reference::create(3857));
    UTM_grid other;
    Range range {};
    // The huge extent is clamped to zones 1 to 60 and bands C to X, so the loops below stay
    // finite.
    ASSERT_TRUE(range_of(other, -1e6, -1e6, 1e6, 1e6, range));
    for (int zone = range.zone_min; zone <= range.zone_max; ++zone)
        for (int band = range.band_min; band <= range.band_max; ++band)
            other.get_zone_polygon(zone, static_cast<char>(band), mercator);
    // Building all the outlines must not turn an ordinary zone invalid.
    EXPECT_TRUE(other.is_valid_zone(60, 'X'));
}

TEST(UTM_grid, valid_extent_of_pannable_maps)
{
    Projection_cache geographic(Spatial_reference::create(4326));
    const auto extent = Map_renderer::get_utm_valid_extent(geographic);
    EXPECT_EQ(extent.xmin, -179.9999);
    EXPECT_EQ(extent.ymin, -80);
    EXPECT_EQ(extent.xmax, 179.9999);
    EXPECT_EQ(extent.ymax, 84);
    Projection_cache mercator(Spatial_reference::create(3857));
    const auto projected = Map_renderer::get_utm_valid_extent(mercator);
    // Half the Web Mercator world is 20037508.34 m; the missing 0.0001° takes off about 11 m.
    EXPECT_NEAR(projected.xmax, 20037497.2, 1);
    EXPECT_LT(projected.ymin, 0);
    Projection_cache utm(Spatial_reference::create(32633));
    // A single UTM zone's map has no extent of this kind, which is reported as an empty one.
    EXPECT_TRUE(Map_renderer::get_utm_valid_extent(utm).is_empty());
}

} // namespace UTM_grid_test
