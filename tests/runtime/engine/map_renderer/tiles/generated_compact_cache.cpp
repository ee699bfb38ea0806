/*
 * Runs a Python script that writes a compact cache into a temporary folder, and reads back the
 * manifest listing its tiles. The folder lives as long as the object, so paths into it must not be
 * used afterwards.
 */
#include "generated_compact_cache.h"

#include "package_tree.h"

#include <fstream>
#include <stdexcept>
#include <unistd.h>

namespace Vexa_runtimecore::Map_renderer::Tiles_testing {

Generated_compact_cache::Generated_compact_cache(const std::string& name, const std::string& cache_kind)
    : folder(std::filesystem::temp_directory_path() / ("compact_cache_" + name + "_" + std::to_string(::getpid())))
    , kind(cache_kind)
{
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    if (!run("python3 '" COMPACT_CACHE_WRITER "' '" + folder.string() + "' " + kind))
        throw std::runtime_error("the cache writer failed for " + kind);
}

Generated_compact_cache::~Generated_compact_cache()
{
    std::filesystem::remove_all(folder);
}

std::vector<Manifest_tile> Generated_compact_cache::manifest() const
{
    std::vector<Manifest_tile> tiles;
    std::ifstream in(folder / "manifest.txt");
    Manifest_tile tile;
    std::string hex;
    while (in >> tile.level >> tile.row >> tile.column >> hex) {
        tile.present = hex != "-";
        // The same tile object serves every line, so the bytes of the line before have to go
        // first.
        tile.bytes.clear();
        // Two hex digits make one byte: "0aff" gives 0x0a and 0xff.
        for (std::size_t i = 0; tile.present && i + 1 < hex.size(); i += 2)
            tile.bytes.push_back(static_cast<std::uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
        tiles.push_back(tile);
    }
    return tiles;
}

std::uint32_t tile_colour(int level, int row, int column)
{
    // Level 1, row 2, column 3 gives 0xff270e28: 39 from the column, 14 from the row, 40 from the
    // level.
    return 0xff000000u | static_cast<std::uint32_t>((column * 13) % 256) << 16
        | static_cast<std::uint32_t>((row * 7) % 256) << 8 | static_cast<std::uint32_t>(40 * level % 256);
}

} // namespace Vexa_runtimecore::Map_renderer::Tiles_testing
