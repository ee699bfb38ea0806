#pragma once

#include "map_renderer/tiles/Compact_bundle.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace Vexa_runtimecore::Map_renderer {

// Keeps the compact bundle of the block being read open: level, the first
// row and column of the block (multiples of the packet size), and the
// block's rows and columns from the bundle's own header record.
class Bundle_locator
{
public:
    // provider: the cache's "_alllayers" folder.
    Bundle_locator(std::shared_ptr<Stream_provider> provider, std::int32_t packet_size);

    // Makes the bundle of the tile current: at once when its block already
    // is, else "L%02d/R%04xC%04x.bundle" is opened. False (and nothing
    // current) when the bundle is absent or damaged.
    bool locate(std::int32_t level, std::int32_t row, std::int32_t column);
    // The tile's number within the current bundle, counted from 1.
    std::int32_t tile_number(std::int32_t row, std::int32_t column) const;
    Compact_bundle& bundle() { return *m_bundle; }
    void close();

private:
    std::shared_ptr<Stream_provider> m_provider;
    std::int32_t m_packet_size;
    std::optional<Compact_bundle> m_bundle;
    std::int32_t m_level = -1;
    std::int32_t m_block_row = -1;
    std::int32_t m_block_column = -1;
    std::int32_t m_first_row = 0;
    std::int32_t m_first_column = 0;
    std::int32_t m_last_column = 0;
};

} // namespace Vexa_runtimecore::Map_renderer
