/*
 * Finds and reads single tile records from a bundle file. open() takes the limits from the header
 * and opens the index; read_tile() then turns a tile number into an offset through that index, and
 * read_record() checks and reads what lies there. Until open() has succeeded, both public read
 * methods answer false.
 */
#include "map_renderer/tiles/Compact_bundle.h"

#include <algorithm>

namespace Vexa_runtimecore::Map_renderer {

namespace {
constexpr std::int32_t bundle_header_size = 40;
} // namespace

Compact_bundle::Compact_bundle(std::string path, std::shared_ptr<Stream_provider> provider)
    : m_path(std::move(path))
    , m_provider(std::move(provider))
{ }

bool Compact_bundle::open()
{
    close();
    m_stream = open_cache_file(m_provider.get(), m_path);
    std::uint8_t header[bundle_header_size];
    if (!m_stream || !read_at(*m_stream, 0, header, bundle_header_size)) {
        close();
        return false;
    }
    m_size = m_stream->size();
    // A header that claims 1,000,000 bytes in a file of 5,000 gives a limit of 5,000. A negative
    // claim stays negative, and read_record() then refuses every length.
    m_maximum_record_size = static_cast<std::int32_t>(std::min<std::int64_t>(int32_at(header + 8), m_size));
    m_header_record_offset = int64_at(header + 32);
    std::string index_path = m_path;
    // Only the last letter differs: a.bundle has its index in a.bundlx.
    index_path.back() = 'x';
    m_index.emplace(std::move(index_path), m_provider);
    if (!m_index->open()) {
        close();
        return false;
    }
    return true;
}

void Compact_bundle::close()
{
    m_stream.reset();
    m_index.reset();
    m_size = 0;
    m_maximum_record_size = 0;
    m_header_record_offset = 0;
    m_last_record_offset = 0;
    m_record_length = 0;
}

bool Compact_bundle::read_header_record(std::vector<std::uint8_t>& bytes)
{
    return m_stream && m_header_record_offset > 0 && read_record(m_header_record_offset, bytes);
}

bool Compact_bundle::read_tile(std::vector<std::uint8_t>& bytes, std::int32_t tile_number)
{
    std::uint64_t entry = 0;
    if (!m_stream || !m_index->read_entry(tile_number, entry))
        return false;
    // An 8-byte entry with its top bit set is negative: no tile either.
    const auto offset = static_cast<std::int64_t>(entry);
    return offset > 0 && read_record(offset, bytes);
}

bool Compact_bundle::read_record(std::int64_t offset, std::vector<std::uint8_t>& bytes)
{
    // The last length read is kept, so asking again for the same offset skips the first read.
    // Offset 0 stands for none kept, as the callers pass only offsets above 0.
    if (offset != m_last_record_offset) {
        std::uint8_t length[4];
        if (!read_at(*m_stream, offset, length, 4))
            return false;
        m_last_record_offset = offset;
        m_record_length = int32_at(length);
    }
    const std::int32_t length = m_record_length;
    if (length <= 0 || length > m_maximum_record_size || length > m_size - offset - 4)
        return false;
    bytes.resize(static_cast<std::size_t>(length));
    return read_at(*m_stream, offset + 4, bytes.data(), length);
}

} // namespace Vexa_runtimecore::Map_renderer
