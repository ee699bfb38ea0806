/*
 * Turns a tile's level, row and column into an open bundle and a number within it. locate must
 * succeed before the other calls are used: it loads the header fields that tile_number subtracts
 * and fills the optional that bundle() dereferences. Tiles of one block share the open bundle
 * until another block is asked for.
 */
#include "map_renderer/tiles/Bundle_locator.h"

#include "common/streams/file_path.h"

#include <cstdio>
#include <vector>

namespace Vexa_runtimecore::Map_renderer {

Bundle_locator::Bundle_locator(std::shared_ptr<Stream_provider> provider, std::int32_t packet_size)
    : m_provider(std::move(provider))
    , m_packet_size(packet_size)
{ }

bool Bundle_locator::locate(std::int32_t level, std::int32_t row, std::int32_t column)
{
    const std::int32_t p = m_packet_size;
    if (p <= 0 || level < 0 || row < 0 || column < 0)
        return false;
    // Integer division drops to the block's first row: with packets of 128, row 300 gives 256 and
    // column 200 gives 128, hence R0100C0080.
    const std::int32_t block_row = p * (row / p);
    const std::int32_t block_column = p * (column / p);
    if (m_bundle && level == m_level && block_row == m_block_row && block_column == m_block_column)
        return true;
    close();
    char folder[16];
    char file[48];
    std::snprintf(folder, sizeof folder, "L%02d", level);
    std::snprintf(
        file, sizeof file, "R%04xC%04x.bundle", static_cast<unsigned>(block_row), static_cast<unsigned>(block_column));
    m_bundle.emplace(Common::join_path(folder, file), m_provider);
    std::vector<std::uint8_t> header;
    if (!m_bundle->open() || !m_bundle->read_header_record(header) || header.size() < 16) {
        close();
        return false;
    }
    // Bytes 4 to 7 of the record are left unread. The block is recorded once the header has
    // passed, so a bundle that failed is tried again on the next call.
    m_first_row = int32_at(header.data());
    m_first_column = int32_at(header.data() + 8);
    m_last_column = int32_at(header.data() + 12);
    m_level = level;
    m_block_row = block_row;
    m_block_column = block_column;
    return true;
}

std::int32_t Bundle_locator::tile_number(std::int32_t row, std::int32_t column) const
{
    const std::int64_t number = static_cast<std::int64_t>(row) - m_first_row
        + (static_cast<std::int64_t>(column) - m_first_column)
            * (static_cast<std::int64_t>(m_last_column) - m_first_column + 1)
        + 1;
    // Outside the int32 range no index holds the tile.
    return number >= 1 && number <= INT32_MAX ? static_cast<std::int32_t>(number) : 0;
}

void Bundle_locator::close()
{
    // −1 matches no later request, since locate refuses negative levels, rows and columns.
    m_bundle.reset();
    m_level = m_block_row = m_block_column = -1;
}

} // namespace Vexa_runtimecore::Map_renderer
