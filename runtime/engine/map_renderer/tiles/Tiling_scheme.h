#pragma once

#include "geometry/base/Envelope_2D.h"

#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

namespace Vexa_runtimecore::Map_renderer {

// One level of detail of a tiling scheme: its level number in the cache,
// resolutions in map units per pixel across and down (resolution2), pixels
// per map unit, and the tile sizes in map units.
struct Level_of_detail
{
    std::int32_t level = 0;
    double scale = 0;
    double resolution = 0;
    double resolution2 = 0;
    double inverse_resolution = 0;
    double tile_width_map = 0;
    double tile_height_map = 0;
};

// Tile rows and columns lie within ±2^30, so that the sums and differences
// taken of them fit 32 bits; a finer level than 2^30 tiles a side comes of a
// scheme whose tiles have no size.
inline constexpr double max_tile_index = 1 << 30;

// The quotient floored into a tile index; false for NaN or beyond
// max_tile_index (the scheme is a cache's or a service's: its origin,
// resolutions and tile sizes may be anything).
bool tile_index(double quotient, std::int32_t& index);

// The columns and rows of tiles that cover an extent at one level; empty
// when a first index is above its last.
struct Tile_range
{
    std::int32_t first_column = 0;
    std::int32_t first_row = 0;
    std::int32_t last_column = -1;
    std::int32_t last_row = -1;

    bool contains(std::int32_t row, std::int32_t column) const
    {
        return row >= first_row && row <= last_row && column >= first_column && column <= last_column;
    }
};

// How a tiled layer's tiles lie: their size, the top-left corner of tile
// (row 0, column 0) with rows growing downward, the full extent and the
// levels from the coarsest (index 0) to the finest. Filled by the layer
// that knows its cache or service.
struct Tiling_scheme
{
    std::int32_t tile_width = -1;
    std::int32_t tile_height = -1;
    std::int32_t dpi = 0; // 0: not stated
    std::int32_t packet_size = 0;
    double inverse_tile_width = 0;
    double inverse_tile_height = 0;
    double origin_x = std::numeric_limits<double>::quiet_NaN();
    double origin_y = std::numeric_limits<double>::quiet_NaN();
    Geometry::Envelope_2D full_extent;
    std::vector<Level_of_detail> levels;

    // Adds the level of the resolution (and scale) with its derived sizes.
    void add_level(std::int32_t level_id, double scale, double resolution);

    // The level index for a view, -1 without levels. The tiles' DPI is the
    // layer's (at most the display's) when set, else the scheme's, else 96;
    // the display resolution is brought to it, the nearest level taken
    // (exactly halfway stays coarse), then the layer's scale limits (0:
    // none) applied.
    std::int32_t select_level(double display_resolution, double display_dpi, double inches_per_map_unit,
        double layer_dpi, double max_scale, double min_scale) const;

    // The columns of one world width at the level, each at least 0; (0, 0)
    // when the scheme gives no tile index.
    std::pair<std::int32_t, std::int32_t> wrap_columns(std::int32_t level, double world_width) const;

    // The tiles covering the extent, with half-pixel insets; rows, and
    // columns unless the map wraps, start at 0. An empty extent gives an
    // empty range, and so does a range that is no tile index or holds more
    // than 2^20 tiles (a scheme without an origin, or of tiles of no size).
    Tile_range tile_range(const Geometry::Envelope_2D& extent, std::int32_t level, bool wraps) const;

    // The extent of a tile; when the map wraps, whole world widths are
    // added for the column's distance from the first wrap column.
    Geometry::Envelope_2D tile_extent(std::int32_t level, std::int32_t row, std::int32_t column,
        std::int32_t wrapped_column, bool wraps, std::int32_t wrap_first_column, std::int32_t wrap_column_count,
        double world_width) const;
};

// The column inside one world width that column stands for: first +
// ((column − first) mod count), never negative; −1 without wrap columns.
std::int32_t wrapped_column(std::int32_t column, std::int32_t first, std::int32_t count);

// The cells of a range as the tiles are requested: the centre first (one
// cell, or two where a side has an even count), then ring by ring outward,
// each ring's top row, its sides row by row, its bottom row. Cells outside
// the range are left out.
std::vector<std::pair<std::int32_t, std::int32_t>> ring_order(const Tile_range& range);

} // namespace Vexa_runtimecore::Map_renderer
