#pragma once

#include "map_renderer/tiles/Block_bitmap.h"
#include "map_renderer/tiles/Stream_provider.h"

#include "common/streams/Stream.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Vexa_runtimecore::Map_renderer {

// The ".bundlx" file of a compact bundle: a 16-byte header (version,
// stored blocks, entries, offset size s), the stored blocks of 1024 s-byte
// little-endian record offsets, and a trailer (bitmap word count, total
// blocks, present blocks, a spare word) with the presence bitmap of the
// blocks. Every position is checked against the file before it is read,
// and every count before anything is sized by it.
class Compact_bundle_index
{
public:
    // path: relative to the provider; with no provider, a plain file path.
    Compact_bundle_index(std::string path, std::shared_ptr<Stream_provider> provider);

    // Reads header, trailer and bitmap. False when the file is absent or
    // they do not fit it: an offset size outside 1 … 8, stored blocks or a
    // bitmap past the end, more present blocks than total, or too short a
    // bitmap while blocks are missing.
    bool open();
    // The record offset of the tile (from 1); false when the tile lies past
    // the entries or in an absent block, or the entry cannot be read.
    bool read_entry(std::int32_t tile_number, std::uint64_t& entry);

private:
    std::string m_path;
    std::shared_ptr<Stream_provider> m_provider;
    std::unique_ptr<Common::Stream> m_stream;
    std::int32_t m_entries = 0;
    std::int32_t m_entry_size = 5;
    std::int64_t m_stored_end = 0; // where the stored blocks end
    Block_bitmap m_bitmap;
    std::int32_t m_current_block = -1;
    std::int32_t m_current_stored_position = -1;
    std::int32_t m_last_tile_number = 0;
    std::uint64_t m_last_entry = 0;
};

// Reads count bytes at offset, all of them inside the stream.
bool read_at(Common::Stream& stream, std::int64_t offset, void* bytes, std::int32_t count);
// Little-endian words from bytes.
std::int32_t int32_at(const std::uint8_t* bytes);
std::int64_t int64_at(const std::uint8_t* bytes);

} // namespace Vexa_runtimecore::Map_renderer
