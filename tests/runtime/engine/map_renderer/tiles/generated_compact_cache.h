#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace Vexa_runtimecore::Map_renderer::Tiles_testing {

// One tile the cache writer was asked for, with the bytes its own reader
// found (present false: no tile).
struct Manifest_tile
{
    int level;
    int row;
    int column;
    bool present;
    std::vector<std::uint8_t> bytes;
};

// A compact cache written by tools/compact_cache_writer.py into a scratch
// folder, removed with the object. Its tiles are solid 16 × 16 PNGs, its
// levels 0 and 1 (resolutions 2 and 1, packet size 128, origin (0, 8192)).
struct Generated_compact_cache
{
    // kind: full5, sparse4, sparse8, tpk_stored, tpk_zip64_end or tpk_zip64.
    Generated_compact_cache(const std::string& name, const std::string& kind);
    ~Generated_compact_cache();
    Generated_compact_cache(const Generated_compact_cache&) = delete;
    Generated_compact_cache& operator=(const Generated_compact_cache&) = delete;

    bool is_package() const { return kind.rfind("tpk", 0) == 0; }
    std::filesystem::path root() const { return folder / "tree" / "Layers"; }
    // What a layer is initialized with: the package or the root folder.
    std::string path() const { return is_package() ? (folder / "cache.tpk").string() : root().string(); }
    std::vector<Manifest_tile> manifest() const;

    std::filesystem::path folder;
    std::string kind;
};

// The colour the writer gives a tile, as a premultiplied opaque pixel word
// (red in the low byte).
std::uint32_t tile_colour(int level, int row, int column);

} // namespace Vexa_runtimecore::Map_renderer::Tiles_testing
