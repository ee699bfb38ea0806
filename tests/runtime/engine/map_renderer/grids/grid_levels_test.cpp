/*
 * Checks which levels grid_levels builds from a type number, a list of supplied styles and a
 * count, and at which scales those levels then show. The first test compares level names alone;
 * the others read the colours, scale limits and flags of the levels that come back. Scales are
 * written as denominators, so a larger number means a view zoomed further out, and a largest scale
 * of 0 means no limit.
 */
#include "map_renderer/grids/grid_levels.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace grid_levels_test {

using namespace Vexa_runtimecore;
using Map_renderer::Grid_level;
using Map_renderer::Grid_level_properties;
using Map_renderer::grid_levels;

// Reduces the levels to their names, so that one comparison covers their number, their choice and
// their order.
std::vector<std::string> names(const std::vector<Grid_level>& levels)
{
    std::vector<std::string> result;
    for (const auto& level : levels)
        result.push_back(level.name);
    return result;
}

TEST(grid_levels, the_types_and_level_counts_build_their_levels)
{
    const std::vector<std::string> utm { "UTM" };
    const std::vector<std::string> all { "UTM", "100KM", "10KM", "1KM", "100M" };
    const std::vector<std::string> lat_lon { "Circles", "Grid" };
    // The count cuts a type's list from its end: type 4 with 3 keeps UTM, 100KM and 10KM. A count
    // beyond the list gives the whole list, as type 3 does with 10000, and so does -1 when no
    // styles are supplied. A count of 0 or -7 gives no levels, and so do the types 0 and 8 on
    // either side of the known ones.
    const struct
    {
        std::int32_t type;
        std::int32_t count;
        std::vector<std::string> expected;
    } cases[] = {
        { 1, -1, { "Map" } },
        { 2, 4, utm },
        { 2, -1, utm },
        { 2, 0, {} },
        { 3, -1, all },
        { 3, 9, all },
        { 3, 10000, all },
        { 4, 3, { "UTM", "100KM", "10KM" } },
        { 3, 0, {} },
        { 4, -7, {} },
        { 5, -1, lat_lon },
        { 6, 2, lat_lon },
        { 7, 1, { "Circles" } },
        { 0, 5, {} },
        { 8, 5, {} },
    };
    // Many cases expect the same list, so the message carries the type and count to tell which one
    // failed.
    for (const auto& c : cases)
        EXPECT_EQ(names(grid_levels(c.type, {}, c.count)), c.expected) << "type " << c.type << " count " << c.count;
}

TEST(grid_levels, the_utm_family_defaults_follow_the_table_and_the_finest_stays_visible)
{
    const auto levels = grid_levels(3, {}, 5);
    ASSERT_EQ(levels.size(), 5u);
    // The top byte is the alpha. Lines use 0xc0 (192) on every level; labels are opaque except on
    // the zone level, whose label colour equals its line colour.
    const std::uint32_t line_colours[] = { 0xc03800ff, 0xc0eeeeaf, 0xc000ff3f, 0xc0f38400, 0xc000a0ff };
    const std::uint32_t label_colours[] = { 0xc03800ff, 0xffeeeeaf, 0xff00ff3f, 0xfff38400, 0xff00a0ff };
    const double largest[] = { 15000000, 5000000, 1000000, 100000, 10000 };
    const std::int32_t sizes[] = { 0, 100000, 10000, 1000, 100 };
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const Grid_level_properties& p = levels[i].properties;
        EXPECT_EQ(p.line_colour, line_colours[i]) << i;
        EXPECT_EQ(p.label_colour, label_colours[i]) << i;
        EXPECT_EQ(p.labels_largest_scale, largest[i]) << i;
        // The zone lines have no largest scale and stay at any distance, while the zone labels
        // stop at 15,000,000. From the second level on, lines and labels share one limit.
        EXPECT_EQ(p.lines_largest_scale, i == 0 ? 0 : largest[i]) << i;
        EXPECT_EQ(p.line_style, 5);
        EXPECT_EQ(p.line_width, 2);
        EXPECT_EQ(levels[i].square_size, sizes[i]);
        // Just the last of the levels built is marked as the finest.
        EXPECT_EQ(levels[i].finest, i == 4);
    }
    // At 1:2,000,000 only the zones and the 100 km squares draw lines; the
    // zone labels show up to 1:15,000,000.
    for (std::size_t i = 0; i < levels.size(); ++i)
        EXPECT_EQ(levels[i].properties.lines_visible_at(2000000), i < 2) << i;
    // The limit itself still counts as visible; one unit further out does not.
    EXPECT_TRUE(levels[0].properties.labels_visible_at(15000000));
    EXPECT_FALSE(levels[0].properties.labels_visible_at(15000001));

    // Two levels: the 100 km squares stay visible when zooming in further.
    const auto two = grid_levels(3, {}, 2);
    // The finest level is the last one asked for, not the last one the type could have: with a
    // count of 2 it is the 100 km level, though type 3 has five.
    EXPECT_TRUE(two[1].finest);
    EXPECT_TRUE(two[1].properties.lines_visible_at(50000));
    EXPECT_TRUE(two[1].properties.labels_visible_at(1));
    // Being the finest lifts no outer limit: 5,000,000 still ends the lines.
    EXPECT_FALSE(two[1].properties.lines_visible_at(5000001));
}

TEST(grid_levels, supplied_entries_replace_the_style_but_not_the_scale_ranges)
{
    Grid_level_properties first;
    first.line_colour = 0x11223344;
    first.line_style = 1;
    first.line_width = 7;
    first.label_colour = 0x55667788;
    first.labels_visible = false;
    // These three scales differ from the built-in ones, so a level that took them over from the
    // entry would fail the checks below.
    first.lines_smallest_scale = 123;
    first.lines_largest_scale = 456;
    first.labels_largest_scale = 789;
    Grid_level_properties second;
    second.lines_visible = false;
    // Count -1 takes the number of supplied entries.
    const auto levels = grid_levels(3, { first, second }, -1);
    ASSERT_EQ(levels.size(), 2u);
    const auto& p = levels[0].properties;
    EXPECT_EQ(p.line_colour, 0x11223344u);
    EXPECT_EQ(p.line_style, 1);
    EXPECT_EQ(p.line_width, 7);
    EXPECT_EQ(p.label_colour, 0x55667788u);
    EXPECT_FALSE(p.labels_visible);
    // The supplied 456 and 789 are ignored: the level keeps its own 0 and 15,000,000.
    EXPECT_EQ(p.lines_largest_scale, 0);
    EXPECT_EQ(p.labels_largest_scale, 15000000);
    // The second entry sets nothing but this flag. It reaches the second level, so entries are
    // matched to levels by position.
    EXPECT_FALSE(levels[1].properties.lines_visible);
    EXPECT_EQ(levels[1].properties.lines_largest_scale, 5000000);

    // A huge width is kept as given; the drawing side bounds it.
    first.line_width = 1000000000;
    EXPECT_EQ(grid_levels(7, { first }, 2)[0].properties.line_width, 1000000000);
}

TEST(grid_levels, the_lat_lon_and_map_defaults)
{
    const auto levels = grid_levels(6, {}, -1);
    ASSERT_EQ(levels.size(), 2u);
    EXPECT_EQ(levels[0].properties.line_colour, 0xc000ffffu);
    EXPECT_EQ(levels[0].properties.line_style, Grid_level_properties::style_dash);
    EXPECT_EQ(levels[0].properties.line_width, 1);
    // The circles' labels have no outer limit, while those of the grid level end at 100,000,000.
    EXPECT_EQ(levels[0].properties.labels_largest_scale, 0);
    EXPECT_EQ(levels[1].properties.line_colour, 0xc00000ffu);
    EXPECT_EQ(levels[1].properties.label_colour, 0xc00000ffu);
    EXPECT_EQ(levels[1].properties.labels_largest_scale, 100000000);
    EXPECT_TRUE(levels[1].dms_labels);
    // Types 6 and 7 build levels of the same names; this flag on the second level tells them
    // apart.
    EXPECT_FALSE(grid_levels(7, {}, 2)[1].dms_labels);

    const auto map = grid_levels(1, {}, 3);
    // Three levels were asked for, but this type has one.
    ASSERT_EQ(map.size(), 1u);
    EXPECT_EQ(map[0].properties.line_style, Grid_level_properties::style_dot);
    EXPECT_EQ(map[0].properties.line_colour, 0xc0ffffffu);

    // The defaults: white with alpha 192, solid, 2 pixels = 1.5 points.
    const Grid_level_properties defaults;
    EXPECT_EQ(defaults.line_colour, 0xc0ffffffu);
    EXPECT_EQ(defaults.line_width_points(), 1.5);
    // No largest scale: shown at every scale, whatever the smallest.
    Grid_level_properties unlimited;
    unlimited.lines_smallest_scale = 1e9;
    EXPECT_TRUE(unlimited.lines_visible_at(10));
}

} // namespace grid_levels_test
