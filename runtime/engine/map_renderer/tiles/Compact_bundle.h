#pragma once

#include "map_renderer/tiles/Compact_bundle_index.h"
#include "map_renderer/tiles/Stream_provider.h"

#include "common/streams/Stream.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Vexa_runtimecore::Map_renderer {

// One bundle of a compact tile cache: the tiles of a block of packet ×
// packet tiles of one level as records (an int32 length, then the encoded
// image) found through the ".bundlx" index beside it. The 40-byte header
// holds the version, the maximum record size and the offset of the
// bundle's own header record (the block's rows and columns). Offsets and
// lengths are checked against the file before they are used, and the
// maximum record size is capped at the file's size, so a damaged bundle
// gives no tile, never bytes from outside a record. Not thread-safe.
class Compact_bundle
{
public:
    // path: relative to the provider; with no provider, a plain file path.
    Compact_bundle(std::string path, std::shared_ptr<Stream_provider> provider);

    // Opens the bundle, reads its header and opens its index. True only when
    // all of it succeeds.
    bool open();
    // The bundle's own header record; false when there is none or it lies
    // outside the bundle.
    bool read_header_record(std::vector<std::uint8_t>& bytes);
    // The record of the tile (numbered from 1); false when there is none.
    bool read_tile(std::vector<std::uint8_t>& bytes, std::int32_t tile_number);
    void close();

    bool is_open() const { return m_stream != nullptr; }

private:
    bool read_record(std::int64_t offset, std::vector<std::uint8_t>& bytes);

    std::string m_path;
    std::shared_ptr<Stream_provider> m_provider;
    std::unique_ptr<Common::Stream> m_stream;
    std::int64_t m_size = 0;
    std::int32_t m_maximum_record_size = 0;
    std::int64_t m_header_record_offset = 0;
    std::optional<Compact_bundle_index> m_index;
    std::int64_t m_last_record_offset = 0;
    std::int32_t m_record_length = 0;
};

} // namespace Vexa_runtimecore::Map_renderer
