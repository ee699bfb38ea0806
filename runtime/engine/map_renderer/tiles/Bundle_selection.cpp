/*
 * Keeps one bundle selected and reads tiles out of it as archive entries. select finds the file,
 * opens it as an archive and takes the block's bounds from entry 0; entry_index checks a tile
 * against those bounds, and read_tile opens the resulting entry. A caller must therefore select a
 * tile's bundle before reading it. Path, bounds and reader change together, so they describe the
 * same bundle.
 */
#include "map_renderer/tiles/Bundle_selection.h"

#include "common/streams/Memory_stream.h"
#include "common/streams/file_path.h"

#include <cstdio>

namespace Vexa_runtimecore::Map_renderer {

Bundle_selection::Bundle_selection(std::int32_t packet_size, const Tile_cache_stream_provider& provider)
    : m_packet_size(packet_size)
    , m_provider(provider.sub_provider("_alllayers"))
{ }

Bundle_selection::~Bundle_selection()
{
    forget();
    m_provider.reset();
}

void Bundle_selection::forget()
{
    m_bundle_reader.reset();
    m_bundle_path.clear();
    m_level = m_first_row = m_first_column = -1;
    m_h0 = m_h1 = m_h2 = m_h3 = 0;
}

bool Bundle_selection::select(std::int32_t level, std::int32_t row, std::int32_t column)
{
    const std::int32_t p = m_packet_size;
    if (p <= 0)
        return false;
    const std::int32_t first_row = p * (row / p);
    const std::int32_t first_column = p * (column / p);
    if (level == m_level && first_row == m_first_row && first_column == m_first_column)
        return true;
    // The old bundle goes first, so each failure return below leaves nothing selected and the
    // members at their reset values.
    forget();

    char folder[16];
    char file[48];
    std::snprintf(folder, sizeof folder, "L%02d", level);
    std::snprintf(
        file, sizeof file, "R%04xC%04x.bundle", static_cast<unsigned>(first_row), static_cast<unsigned>(first_column));
    const std::string path = Common::join_path(folder, file);
    if (!m_provider->exists(path))
        return false;
    auto reader = Uncompressed_zip_reader::create();
    const auto provider = m_provider;
    // The opener holds its own copies of the shared provider and the path, so it does not depend
    // on this object or on the local variables.
    if (!reader->open([provider, path] { return provider->open(path); }, path))
        return false;
    const auto header_stream = reader->open_entry(std::size_t(0));
    std::vector<std::uint8_t> header;
    if (!header_stream || !read_whole_stream(*header_stream, header))
        return false;
    Common::Memory_stream words(
        header.data(), static_cast<std::int32_t>(header.size()), static_cast<std::int32_t>(header.size()), false);
    std::int32_t h[4];
    for (std::int32_t& word : h) {
        std::uint8_t bytes[4];
        if (words.read(bytes, 4) != 4)
            return false;
        // Assembled byte by byte, so the host's byte order does not matter: 00 01 00 00 gives 256.
        word
            = static_cast<std::int32_t>(static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8
                | static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24);
    }
    // The words must describe a block of this bundle: in order, and no
    // larger than a packet.
    if (h[0] > h[1] || h[2] > h[3] || static_cast<std::int64_t>(h[1]) - h[0] >= p
        || static_cast<std::int64_t>(h[3]) - h[2] >= p)
        return false;
    // Members are written from here on, after the last check that can fail.
    m_h0 = h[0];
    m_h1 = h[1];
    m_h2 = h[2];
    m_h3 = h[3];
    m_level = level;
    m_first_row = first_row;
    m_first_column = first_column;
    m_bundle_reader = std::move(reader);
    m_bundle_path = path;
    return true;
}

std::int64_t Bundle_selection::entry_index(std::int32_t row, std::int32_t column) const
{
    // The reader test is needed because forget leaves the bounds at 0, and row 0, column 0 would
    // otherwise pass as inside the block.
    if (!m_bundle_reader || row < m_h0 || row > m_h1 || column < m_h2 || column > m_h3)
        return -1;
    // The final 1 steps over the header entry: row 300 in the first column of a block starting at
    // row 256 gives 44 + 1 = 45.
    const std::int64_t index = static_cast<std::int64_t>(row) - m_h0
        + (static_cast<std::int64_t>(column) - m_h2) * (static_cast<std::int64_t>(m_h3) - m_h2 + 1) + 1;
    return index < static_cast<std::int64_t>(m_bundle_reader->entry_count()) ? index : -1;
}

bool Bundle_selection::read_tile(std::int32_t row, std::int32_t column, std::vector<std::uint8_t>& bytes) const
{
    const std::int64_t index = entry_index(row, column);
    if (index < 0)
        return false;
    const auto stream = m_bundle_reader->open_entry(static_cast<std::size_t>(index));
    return stream && read_whole_stream(*stream, bytes);
}

} // namespace Vexa_runtimecore::Map_renderer
