/*
 * Turns views into levels and cell ranges, and cells back into map extents. add_level appends the
 * levels, and select_level relies on their running from coarsest to finest. Columns count up from
 * origin_x to the right and rows from origin_y downwards. On a wrapping map a column may lie in
 * any copy of the world, while its wrapped column names the tile in the scheme; tile_extent needs
 * both. Quotients become integers through tile_index, so NaN and huge values are refused instead
 * of being cast.
 */
#include "map_renderer/tiles/Tiling_scheme.h"

#include <algorithm>
#include <cmath>

namespace Vexa_runtimecore::Map_renderer {

namespace {

constexpr double default_dpi = 96;
// Absolute, in map units per pixel, unlike the relative tolerance below.
constexpr double level_tolerance = 1e-6;
// Relative: the scale limits meet a level's resolution exactly.
constexpr double scale_tolerance = 2.220446049250313e-16;

bool nearly_equal(double a, double b)
{
    return std::fabs(a - b) <= scale_tolerance * std::max(std::fabs(a), std::fabs(b));
}

// Room for an 8192-pixel view of 32-pixel tiles drawn at a quarter of their
// size, the coarsest a layer draws; a range beyond it comes of a scheme
// whose tiles have no size, and would request tiles without end.
constexpr double max_tiles_in_range = 1 << 20;

} // namespace

// The tile size must be set beforehand, as the map size of a tile is fixed here: 256 pixels at
// resolution 2 cover 512 map units, with an inverse resolution of 0.5.
void Tiling_scheme::add_level(std::int32_t level_id, double scale, double resolution)
{
    Level_of_detail level;
    level.level = level_id;
    level.scale = scale;
    level.resolution = resolution;
    level.resolution2 = resolution;
    level.inverse_resolution = 1.0 / resolution;
    level.tile_width_map = tile_width * resolution;
    level.tile_height_map = tile_height * resolution;
    levels.push_back(level);
}

std::int32_t Tiling_scheme::select_level(double display_resolution, double display_dpi, double inches_per_map_unit,
    double layer_dpi, double max_scale, double min_scale) const
{
    const auto count = static_cast<std::int32_t>(levels.size());
    if (count == 0)
        return -1;
    // The layer's own dpi counts only up to the display's; without one the scheme's is used, then
    // the default. On a 192 dpi display with a 96 dpi scheme the resolution sought doubles, which
    // leads to a coarser level.
    const double d = layer_dpi > 0 ? std::min(layer_dpi, display_dpi) : (dpi > 0 ? dpi : default_dpi);
    double r = display_resolution;
    if (d != display_dpi)
        r = (display_dpi / d) * display_resolution;

    // Searches from the finest level for the first one at least as coarse as the view; level 0 is
    // taken when none is.
    std::int32_t i = count - 1;
    while (i > 0) {
        const double resolution = levels[i].resolution;
        if (resolution > r || std::fabs(resolution - r) <= level_tolerance)
            break;
        --i;
    }
    // The view now lies between this level and the next finer one, and the nearer wins. With
    // levels 4, 2, 1 and a view at 1.4, the search stops at 2; (2 - 1.4) / (2 - 1) = 0.6 is over a
    // half, so 1 is taken. At 1.6 the share is 0.4 and 2 stays.
    if (i < count - 1) {
        const double a = levels[i].resolution;
        const double b = levels[i + 1].resolution;
        if ((a - r) / (a - b) > 0.5)
            ++i;
    }

    const double u = d * inches_per_map_unit;
    const double m = levels[i].resolution * u;
    std::int32_t result = i;
    // The level is finer than the limit allows, so the finest level no finer than the limit
    // replaces it. If none is that coarse, the choice stands.
    if (max_scale > 0 && max_scale > m) {
        const double limit = max_scale / u;
        for (std::int32_t j = count - 1; j >= 0; --j) {
            if (levels[j].resolution > limit || nearly_equal(levels[j].resolution, limit)) {
                result = j;
                break;
            }
        }
    }
    // The opposite case takes the coarsest level no coarser than the limit. It compares with the
    // level chosen before the other limit was applied, and it wins over that limit.
    if (min_scale > 0 && min_scale < m) {
        const double limit = min_scale / u;
        for (std::int32_t j = 0; j < count; ++j) {
            if (levels[j].resolution < limit || nearly_equal(levels[j].resolution, limit))
                return j;
        }
    }
    return result;
}

std::pair<std::int32_t, std::int32_t> Tiling_scheme::wrap_columns(std::int32_t level, double world_width) const
{
    const double res = levels[level].resolution;
    const double s = levels[level].tile_width_map;
    std::int32_t first = 0;
    std::int32_t last = 0;
    // Half a pixel is taken off each side, so that a world ending on a tile border doesn't count
    // one column more. With a world 1024 wide from origin -512 and 256-unit tiles at resolution 1,
    // the last column is floor(1023.5 / 256) = 3, not 4.
    if (!tile_index((0.5 * res - (origin_x + world_width / 2)) / s, first)
        || !tile_index((world_width / 2 - origin_x - 0.5 * res) / s, last))
        return { 0, 0 };
    return { std::max(first, 0), std::max(last, 0) };
}

Tile_range Tiling_scheme::tile_range(const Geometry::Envelope_2D& extent, std::int32_t level, bool wraps) const
{
    Tile_range range;
    if (std::isnan(extent.xmin))
        return range;
    const Level_of_detail& lod = levels[level];
    // The half pixel keeps out neighbours that the extent only touches: from 0 to 512 with
    // 256-unit tiles at resolution 1 gives columns 0 and 1. Negative columns are kept only with
    // wrapping, where they stand for a copy of the world to the left.
    double first_column = std::floor((extent.xmin - origin_x + 0.5 * lod.resolution) / lod.tile_width_map);
    if (!wraps)
        first_column = std::max(first_column, 0.0);
    const double first_row
        = std::max(std::floor((origin_y - extent.ymax + 0.5 * lod.resolution2) / lod.tile_height_map), 0.0);
    const double last_column
        = std::max(std::floor((extent.xmax - origin_x - 0.5 * lod.resolution) / lod.tile_width_map), first_column);
    const double last_row
        = std::max(std::floor((origin_y - extent.ymin - 0.5 * lod.resolution2) / lod.tile_height_map), first_row);
    // False for NaN too: a scheme without an origin or with tiles of no size.
    if (!((last_column - first_column + 1) * (last_row - first_row + 1) <= max_tiles_in_range))
        return range;
    Tile_range found;
    if (!tile_index(first_column, found.first_column) || !tile_index(first_row, found.first_row)
        || !tile_index(last_column, found.last_column) || !tile_index(last_row, found.last_row))
        return range;
    return found;
}

Geometry::Envelope_2D Tiling_scheme::tile_extent(std::int32_t level, std::int32_t row, std::int32_t column,
    std::int32_t wrapped, bool wraps, std::int32_t wrap_first_column, std::int32_t wrap_column_count,
    double world_width) const
{
    const Level_of_detail& lod = levels[level];
    double xmin = origin_x + wrapped * tile_width * lod.resolution;
    // Adds the whole worlds between the scheme's tile and the column shown. With 4 columns from 0,
    // column -1 has wrapped column 3 and floor(-1 / 4) = -1, so the tile moves one world to the
    // left. The division is in double because integer division would round to 0.
    if (wraps && wrap_column_count > 0)
        xmin += std::floor(static_cast<double>(column - wrap_first_column) / wrap_column_count) * world_width;
    const double xmax = xmin + tile_width * lod.resolution;
    const double ymax = origin_y - row * tile_height * lod.resolution2;
    const double ymin = ymax - tile_height * lod.resolution2;
    // Reversed bounds are swapped; a NaN bound leaves the extent empty.
    return Geometry::Envelope_2D(xmin, ymin, xmax, ymax);
}

bool tile_index(double quotient, std::int32_t& index)
{
    const double whole = std::floor(quotient);
    // NaN fails the comparison and is refused as well; the index is then left untouched.
    if (!(std::fabs(whole) <= max_tile_index))
        return false;
    index = static_cast<std::int32_t>(whole);
    return true;
}

std::int32_t wrapped_column(std::int32_t column, std::int32_t first, std::int32_t count)
{
    if (count <= 0)
        return -1;
    // The remainder takes the sign of a negative column, hence the correction: with first 0 and
    // count 4, column -1 gives -1, then 3.
    std::int32_t remainder = (column - first) % count;
    if (remainder < 0)
        remainder += count;
    const std::int32_t wrapped = first + remainder;
    return wrapped < 0 ? -1 : wrapped;
}

std::vector<std::pair<std::int32_t, std::int32_t>> ring_order(const Tile_range& range)
{
    std::vector<std::pair<std::int32_t, std::int32_t>> cells;
    const std::int32_t c0 = range.first_column, c1 = range.last_column;
    const std::int32_t r0 = range.first_row, r1 = range.last_row;
    if (c0 > c1 || r0 > r1)
        return cells;
    // The shift rounds down for negative columns too, where division would round towards 0 and
    // could start outside the range. An even number of columns or rows starts from the middle two:
    // columns 0 to 3 start with 1 and 2, then come 0 and 3.
    std::int32_t left = (c0 + c1) >> 1;
    std::int32_t right = left + ((c1 - c0) & 1);
    std::int32_t top = (r0 + r1) >> 1;
    std::int32_t bottom = top + ((r1 - r0) & 1);
    const auto add = [&](std::int32_t row, std::int32_t column) {
        if (range.contains(row, column))
            cells.emplace_back(row, column);
    };
    // Runs until the ring has passed all four sides, since a long narrow range is left on its
    // short side first; add drops the cells outside.
    while (!(left < c0 && top < r0 && right > c1 && bottom > r1)) {
        for (std::int32_t column = left; column <= right; ++column)
            add(top, column);
        for (std::int32_t row = top + 1; row <= bottom - 1; ++row) {
            add(row, left);
            if (left < right)
                add(row, right);
        }
        // A ring of a single row has already been added as its top row.
        if (bottom > top) {
            for (std::int32_t column = left; column <= right; ++column)
                add(bottom, column);
        }
        --left;
        --top;
        ++right;
        ++bottom;
    }
    return cells;
}

} // namespace Vexa_runtimecore::Map_renderer
