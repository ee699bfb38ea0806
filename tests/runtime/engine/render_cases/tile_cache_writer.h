#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace Render_cases {

// One level of a case's cache: its number in the cache, map units per
// pixel and scale.
struct Case_level
{
    std::int32_t level = 0;
    double resolution = 0;
    double scale = 0;
};

// One tile of a case's cache, addressed by level number, row and column.
struct Case_tile
{
    enum class Content { solid, truncated, empty };

    std::int32_t level = 0;
    std::int32_t row = 0;
    std::int32_t column = 0;
    Content content = Content::solid;
    std::array<std::uint8_t, 4> colour {}; // straight RGBA, solid tiles
};

// A compact tile cache as a case describes it.
struct Case_tile_cache
{
    std::int32_t tile_size = 256;
    std::int32_t packet = 128;
    std::array<double, 2> origin {};
    bool jpeg = false;
    std::int32_t wkid = 3857;
    std::vector<Case_level> levels;
    std::vector<Case_tile> tiles;
};

// The bytes a tile's record holds: a solid tile encoded as the cache's
// format, the first half of that for a truncated one, nothing for an empty
// one.
std::vector<std::uint8_t> tile_record_bytes(const Case_tile_cache& cache, const Case_tile& tile);

// Writes the cache under `root` as a compact cache folder: conf.xml,
// conf.cdi with `extent` (xmin, ymin, xmax, ymax) and one bundle with its
// index (5-byte offsets, every block stored) per packet of tiles. Written
// from the file layout, not with the engine's readers' code.
void write_compact_cache(
    const Case_tile_cache& cache, const std::array<double, 4>& extent, const std::filesystem::path& root);

} // namespace Render_cases
