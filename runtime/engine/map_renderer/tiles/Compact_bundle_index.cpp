/*
 * Looks up a tile's record offset in an index file that stores only the blocks marked present.
 * open() checks header, trailer and bitmap and keeps what lookups need; read_entry() splits the
 * tile number into block and slot, works out from the bitmap where that block is stored, and reads
 * the entry there. The last block and entry are remembered to make nearby lookups cheap. The read
 * and decode helpers also serve the bundle reader.
 */
#include "map_renderer/tiles/Compact_bundle_index.h"

#include <vector>

namespace Vexa_runtimecore::Map_renderer {

namespace {
constexpr std::int64_t entries_per_block = 1024;
constexpr std::int64_t index_header_size = 16;
constexpr std::int64_t trailer_size = 16;
} // namespace

bool read_at(Common::Stream& stream, std::int64_t offset, void* bytes, std::int32_t count)
{
    const std::int64_t size = stream.size();
    // The offset is compared with the size first, so size - offset cannot go below zero, and no
    // sum of offset and count is formed that could overflow.
    if (offset < 0 || count < 0 || offset > size || count > size - offset)
        return false;
    return stream.seek(offset, 0) == offset && stream.read(bytes, count) == count;
}

std::int32_t int32_at(const std::uint8_t* bytes)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8
        | static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24);
}

std::int64_t int64_at(const std::uint8_t* bytes)
{
    // The low half passes through uint32 because a set top bit would otherwise be sign-extended
    // over the high half.
    return static_cast<std::int64_t>(static_cast<std::uint32_t>(int32_at(bytes))
        | static_cast<std::uint64_t>(static_cast<std::uint32_t>(int32_at(bytes + 4))) << 32);
}

Compact_bundle_index::Compact_bundle_index(std::string path, std::shared_ptr<Stream_provider> provider)
    : m_path(std::move(path))
    , m_provider(std::move(provider))
{ }

bool Compact_bundle_index::open()
{
    m_current_block = m_current_stored_position = -1;
    m_last_tile_number = 0;
    m_last_entry = 0;
    m_stream = open_cache_file(m_provider.get(), m_path);
    if (!m_stream)
        return false;
    std::uint8_t header[index_header_size];
    if (!read_at(*m_stream, 0, header, index_header_size))
        return false;
    const std::int32_t stored_blocks = int32_at(header + 4);
    const std::int32_t entries = int32_at(header + 8);
    const std::int32_t entry_size = int32_at(header + 12);
    if (stored_blocks < 0 || entries < 0 || entry_size < 1 || entry_size > 8)
        return false;
    // The block constant is 64-bit, which makes the whole product 64-bit. With 2 stored blocks of
    // 5-byte entries the trailer starts at 16 + 2 × 1024 × 5 = 10256.
    const std::int64_t stored_end = index_header_size + stored_blocks * entries_per_block * entry_size;
    std::uint8_t trailer[trailer_size];
    if (!read_at(*m_stream, stored_end, trailer, trailer_size))
        return false;
    const std::int32_t word_count = int32_at(trailer);
    const std::int32_t total = int32_at(trailer + 4);
    const std::int32_t present = int32_at(trailer + 8);
    if (word_count < 0 || total < 0 || present < 0 || present > total)
        return false;
    // A full index may leave the bitmap out. Once a block is missing, each block needs its bit: 40
    // blocks take 2 words.
    if (present < total && static_cast<std::int64_t>(word_count) * 32 < total)
        return false;
    // The word count is the file's to prove: the bitmap must lie in what
    // follows the trailer before anything is made for it.
    const std::int64_t bitmap_offset = stored_end + trailer_size;
    const std::int64_t bitmap_bytes = static_cast<std::int64_t>(word_count) * 4;
    if (bitmap_bytes > m_stream->size() - bitmap_offset)
        return false;
    std::vector<std::uint8_t> raw(static_cast<std::size_t>(bitmap_bytes));
    if (word_count > 0 && !read_at(*m_stream, bitmap_offset, raw.data(), static_cast<std::int32_t>(bitmap_bytes)))
        return false;
    std::vector<std::uint32_t> words(static_cast<std::size_t>(word_count));
    for (std::size_t i = 0; i < words.size(); ++i)
        words[i] = static_cast<std::uint32_t>(int32_at(raw.data() + 4 * i));
    m_bitmap = Block_bitmap(std::move(words), total, present);
    m_entries = entries;
    m_entry_size = entry_size;
    m_stored_end = stored_end;
    return true;
}

bool Compact_bundle_index::read_entry(std::int32_t tile_number, std::uint64_t& entry)
{
    if (!m_stream || tile_number < 1 || tile_number > m_entries)
        return false;
    if (tile_number == m_last_tile_number) {
        entry = m_last_entry;
        return true;
    }
    // Tiles count from 1, blocks and slots from 0: tile 1025 is block 1, slot 0.
    const std::int32_t block = (tile_number - 1) / entries_per_block;
    const std::int32_t slot = (tile_number - 1) % entries_per_block;
    if (!m_bitmap.test(block))
        return false;
    // Absent blocks take no room, so a block's place is the number of present blocks before it:
    // with blocks 0, 2 and 5 present, block 5 has place 2. Moving to the next present block or
    // staying in the current one avoids a new count.
    std::int32_t stored_position;
    if (m_bitmap.all_present())
        stored_position = block;
    else if (m_current_block >= 0 && m_bitmap.next_set(m_current_block) == block)
        stored_position = m_current_stored_position + 1;
    else if (block == m_current_block)
        stored_position = m_current_stored_position;
    else
        stored_position = m_bitmap.rank(block) - 1;
    const std::int64_t position
        = index_header_size + (stored_position * entries_per_block + slot) * static_cast<std::int64_t>(m_entry_size);
    std::uint8_t bytes[8] = {};
    // The limit is the end of the stored blocks, not of the file, so trailer bytes are never taken
    // for an entry.
    if (position + m_entry_size > m_stored_end || !read_at(*m_stream, position, bytes, m_entry_size))
        return false;
    std::uint64_t value = 0;
    for (std::int32_t i = m_entry_size - 1; i >= 0; --i)
        value = value << 8 | bytes[i];
    // Block and place change together and only after a good read, as the next lookup may derive
    // its place from both.
    m_current_block = block;
    m_current_stored_position = stored_position;
    m_last_tile_number = tile_number;
    m_last_entry = value;
    entry = value;
    return true;
}

} // namespace Vexa_runtimecore::Map_renderer
