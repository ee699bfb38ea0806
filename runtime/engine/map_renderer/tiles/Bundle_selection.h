#pragma once

#include "map_renderer/tiles/Tile_cache_stream_provider.h"
#include "map_renderer/tiles/Uncompressed_zip_reader.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Vexa_runtimecore::Map_renderer {

// The one compact-cache bundle that holds the tiles being read: the block of
// packet size × packet size tiles of one level, a zip-style file below
// "_alllayers" ("L03/R0100C0080.bundle") whose first entry holds four
// little-endian words: the block's first row, last row, first column and
// last column.
class Bundle_selection
{
public:
    // provider: the cache's provider; the selection reads through its
    // "_alllayers" sub-provider.
    Bundle_selection(std::int32_t packet_size, const Tile_cache_stream_provider& provider);
    ~Bundle_selection();
    Bundle_selection(const Bundle_selection&) = delete;
    Bundle_selection& operator=(const Bundle_selection&) = delete;

    // Makes the bundle of the tile current. True at once when it already
    // is; a failed selection is forgotten, so that the next select of the
    // same bundle tries again. False when the bundle is absent, damaged, or
    // its header words do not describe a block inside it.
    bool select(std::int32_t level, std::int32_t row, std::int32_t column);

    // The entry of a tile of the current bundle, counted in the archive's
    // order from 1 (the header is entry 0): row − h0 + (column − h2) ×
    // (h3 − h2 + 1) + 1. −1 when nothing is selected or the tile lies outside
    // the block or past the bundle's last entry.
    std::int64_t entry_index(std::int32_t row, std::int32_t column) const;
    // The tile's encoded bytes from the current bundle; false when absent.
    bool read_tile(std::int32_t row, std::int32_t column, std::vector<std::uint8_t>& bytes) const;

    std::int32_t level() const { return m_level; }
    std::int32_t first_row() const { return m_first_row; }
    std::int32_t first_column() const { return m_first_column; }
    // The path of the current bundle relative to "_alllayers".
    const std::string& bundle_path() const { return m_bundle_path; }

private:
    void forget();

    std::int32_t m_level = -1;
    std::int32_t m_first_column = -1;
    std::int32_t m_first_row = -1;
    std::int32_t m_packet_size;
    std::shared_ptr<Tile_cache_stream_provider> m_provider;
    std::shared_ptr<Uncompressed_zip_reader> m_bundle_reader;
    std::string m_bundle_path;
    std::int32_t m_h3 = 0;
    std::int32_t m_h2 = 0;
    std::int32_t m_h1 = 0;
    std::int32_t m_h0 = 0;
};

} // namespace Vexa_runtimecore::Map_renderer
