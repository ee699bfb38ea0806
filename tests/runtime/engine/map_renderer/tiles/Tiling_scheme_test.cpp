#include "map_renderer/tiles/Tiling_scheme.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <utility>
#include <vector>

namespace Tiling_scheme_test {

using namespace Vexa_runtimecore;
using namespace Vexa_runtimecore::Map_renderer;
using Cells = std::vector<std::pair<std::int32_t, std::int32_t>>;

// A web-mercator-like scheme of 256-pixel tiles whose level n has
// resolution 1024 / 2^n over a world 262 144 units wide.
Tiling_scheme scheme(int level_count = 6, std::int32_t dpi = 96)
{
    Tiling_scheme s;
    s.tile_width = s.tile_height = 256;
    s.dpi = dpi;
    s.origin_x = -131072;
    s.origin_y = 131072;
    s.full_extent = Geometry::Envelope_2D(-131072, -131072, 131072, 131072);
    for (int n = 0; n < level_count; ++n)
        s.add_level(n, 0, 1024.0 / (1 << n));
    return s;
}

constexpr double display_dpi = 96;
constexpr double inches_per_unit = 39.37; // metres

double scale_of(const Tiling_scheme& s, int level)
{
    return s.levels[level].resolution * display_dpi * inches_per_unit;
}

TEST(Tiling_scheme, select_level)
{
    const Tiling_scheme s = scheme();
    struct Case
    {
        const char* name;
        double resolution, layer_dpi, max_scale, min_scale;
        std::int32_t scheme_dpi;
        std::int32_t level;
    };
    const std::vector<Case> cases = {
        { "exact level", 256, 0, 0, 0, 96, 2 },
        { "halfway stays coarse", 384, 0, 0, 0, 96, 1 },
        { "just past halfway moves fine", 383.999, 0, 0, 0, 96, 2 },
        { "within 1e-6 of a level", 256.0000005, 0, 0, 0, 96, 2 },
        { "coarser than level 0", 5000, 0, 0, 0, 96, 0 },
        { "finer than the finest", 1, 0, 0, 0, 96, 5 },
        // Tiles made for 192 DPI: the view needs half the resolution.
        { "scheme dpi", 512, 0, 0, 0, 192, 2 },
        // Neither layer nor scheme states a DPI: 96, as the display.
        { "no dpi anywhere", 512, 0, 0, 0, 0, 1 },
        // A layer DPI above the display's is capped at the display's.
        { "layer dpi capped", 512, 300, 0, 0, 192, 1 },
        { "layer dpi below the display's", 512, 48, 0, 0, 0, 0 },
        // The finest level still at or above the maximum scale.
        { "max scale", 32, 0, 0, 0, 96, 5 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Tiling_scheme t = s;
        t.dpi = c.scheme_dpi;
        EXPECT_EQ(
            t.select_level(c.resolution, display_dpi, inches_per_unit, c.layer_dpi, c.max_scale, c.min_scale), c.level);
    }
    // A maximum scale between levels 2 and 3 holds the view at level 2.
    EXPECT_EQ(s.select_level(32, display_dpi, inches_per_unit, 0, scale_of(s, 2) * 0.75, 0), 2);
    // Exactly a level's scale: that level.
    EXPECT_EQ(s.select_level(32, display_dpi, inches_per_unit, 0, scale_of(s, 3), 0), 3);
    // A minimum scale below the chosen level's: the coarsest level under it.
    EXPECT_EQ(s.select_level(1024, display_dpi, inches_per_unit, 0, 0, scale_of(s, 1) * 0.9), 2);
    EXPECT_EQ(Tiling_scheme().select_level(256, display_dpi, inches_per_unit, 0, 0, 0), -1);
}

TEST(Tiling_scheme, ranges_stay_inside_rows_and_unwrapped_columns)
{
    const Tiling_scheme s = scheme();
    // Level 0: one tile of 262 144 units covers the world.
    const auto whole = s.tile_range({ -200000, -200000, 200000, 200000 }, 0, false);
    EXPECT_EQ(whole.first_column, 0);
    EXPECT_EQ(whole.first_row, 0);
    EXPECT_EQ(whole.last_column, 1); // past the full extent: the caller clamps the extent first
    EXPECT_EQ(whole.last_row, 1);
    const auto wrapped = s.tile_range({ -200000, 0, 0, 100000 }, 0, true);
    EXPECT_EQ(wrapped.first_column, -1);
    EXPECT_EQ(wrapped.first_row, 0);
    // Half-pixel insets: an extent ending on a tile edge takes no tile past it.
    const auto edge = s.tile_range({ -131072, 131072 - 4 * 256 * 64, -131072 + 2 * 256 * 64, 131072 }, 4, false);
    EXPECT_EQ(edge.first_column, 0);
    EXPECT_EQ(edge.last_column, 1);
    EXPECT_EQ(edge.first_row, 0);
    EXPECT_EQ(edge.last_row, 3);
    const auto empty = s.tile_range(Geometry::Envelope_2D(), 2, false);
    EXPECT_GT(empty.first_column, empty.last_column);
    EXPECT_GT(empty.first_row, empty.last_row);
}

TEST(Tiling_scheme, tile_indices_stay_within_two_to_the_thirtieth)
{
    constexpr double infinity = std::numeric_limits<double>::infinity();
    const std::pair<double, bool> cases[] = {
        { 1073741824.9, true },
        { 1073741825.0, false },
        { infinity, false },
        { std::nan(""), false },
        { -1073741824.0, true },
        { -1073741824.5, false },
        { -infinity, false },
    };
    for (const auto& [quotient, fits] : cases) {
        std::int32_t index = 7;
        EXPECT_EQ(tile_index(quotient, index), fits) << quotient;
        EXPECT_EQ(index, fits ? static_cast<std::int32_t>(std::floor(quotient)) : 7) << quotient;
    }
}

// A cache's conf.xml may give no origin, tiles of no size or tiles of a
// pixel: such a range is empty rather than NaN, beyond 32 bits or more tiles
// than any view shows.
TEST(Tiling_scheme, a_scheme_of_tiles_without_size_or_origin_covers_nothing)
{
    Tiling_scheme pixels;
    pixels.tile_width = pixels.tile_height = 1;
    pixels.origin_x = 0;
    pixels.origin_y = 1024;
    pixels.add_level(0, 0, 1);
    // 1024 x 1024 tiles, the most a range holds, and one column more.
    const auto most = pixels.tile_range({ 0, 0, 1024, 1024 }, 0, false);
    EXPECT_EQ(most.last_column - most.first_column + 1, 1024);
    EXPECT_EQ(most.last_row - most.first_row + 1, 1024);
    const auto more = pixels.tile_range({ 0, 0, 1025, 1024 }, 0, false);
    EXPECT_GT(more.first_column, more.last_column);

    const auto empty
        = [](const Tile_range& range) { return range.first_column > range.last_column && ring_order(range).empty(); };
    Tiling_scheme no_origin = scheme();
    no_origin.origin_x = std::nan("");
    EXPECT_TRUE(empty(no_origin.tile_range({ -1000, -1000, 1000, 1000 }, 2, false)));
    EXPECT_EQ(no_origin.wrap_columns(2, 262144), std::make_pair(0, 0));
    Tiling_scheme no_size = scheme();
    no_size.tile_width = 0;
    no_size.levels.clear();
    no_size.add_level(0, 0, 1024);
    EXPECT_TRUE(empty(no_size.tile_range({ -1000, -1000, 1000, 1000 }, 0, true)));
    EXPECT_EQ(no_size.wrap_columns(0, 262144), std::make_pair(0, 0));
    // Far off its origin: an index beyond 2^30.
    const Tiling_scheme s = scheme();
    EXPECT_TRUE(empty(s.tile_range({ 1e300, 0, 1e300, 1 }, 0, true)));
}

TEST(Tiling_scheme, column_minus_one_of_a_wrapping_map_is_the_last_wrap_column_one_world_left)
{
    const Tiling_scheme s = scheme();
    const double world = 262144;
    const auto [first, last] = s.wrap_columns(2, world);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(last, 3);
    const std::int32_t count = last - first + 1;
    EXPECT_EQ(wrapped_column(-1, first, count), 3);
    EXPECT_EQ(wrapped_column(4, first, count), 0);
    EXPECT_EQ(wrapped_column(-9, first, count), 3);
    EXPECT_EQ(wrapped_column(2, first, 0), -1);
    const auto last_tile = s.tile_extent(2, 1, 3, 3, true, first, count, world);
    const auto left_copy = s.tile_extent(2, 1, -1, 3, true, first, count, world);
    EXPECT_DOUBLE_EQ(left_copy.xmin, last_tile.xmin - world);
    EXPECT_DOUBLE_EQ(left_copy.xmax, last_tile.xmax - world);
    EXPECT_DOUBLE_EQ(left_copy.ymax, 131072 - 65536);
    EXPECT_DOUBLE_EQ(left_copy.ymin, 0);
    // Without wrapping the column is used as it stands.
    const auto plain = s.tile_extent(2, 0, 1, 1, false, 0, 0, world);
    EXPECT_DOUBLE_EQ(plain.xmin, -131072 + 65536);
}

TEST(Tiling_scheme, ring_order_requests_the_centre_first)
{
    EXPECT_EQ(
        ring_order({ 10, 4, 12, 5 }), (Cells { { 4, 11 }, { 5, 11 }, { 4, 10 }, { 4, 12 }, { 5, 10 }, { 5, 12 } }));
    EXPECT_EQ(ring_order({ 3, 7, 3, 7 }), (Cells { { 7, 3 } }));
    EXPECT_TRUE(ring_order({ 3, 7, 2, 7 }).empty());
    // Every cell of a larger range exactly once, the centre first, the
    // corners last.
    const Cells cells = ring_order({ 0, 0, 4, 4 });
    ASSERT_EQ(cells.size(), 25u);
    EXPECT_EQ(cells.front(), (std::pair<std::int32_t, std::int32_t> { 2, 2 }));
    EXPECT_EQ(cells.back(), (std::pair<std::int32_t, std::int32_t> { 4, 4 }));
    Cells sorted = cells;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(std::unique(sorted.begin(), sorted.end()), sorted.end());
}

} // namespace Tiling_scheme_test
