#include "map_renderer/tiles/Stream_provider.h"

#include "common/streams/File_stream.h"
#include "common/streams/file_path.h"

#include <algorithm>

namespace Vexa_runtimecore::Map_renderer {

namespace {

// The buffer grows by at most this much ahead of the bytes read.
constexpr std::int64_t read_chunk_size = 1 << 20;

} // namespace

std::unique_ptr<Common::Stream> open_plain_file(const std::string& path)
{
    if (!Common::file_exists(path))
        return nullptr;
    auto file = std::make_unique<Common::File_stream>(path);
    if (!file->is_open())
        return nullptr;
    return file;
}

std::unique_ptr<Common::Stream> open_cache_file(Stream_provider* provider, const std::string& name)
{
    return provider != nullptr ? provider->open(name) : open_plain_file(name);
}

bool read_whole_stream(Common::Stream& stream, std::vector<std::uint8_t>& bytes)
{
    const std::int64_t size = stream.size();
    bytes.clear();
    if (size < 0)
        return false;
    std::int64_t done = 0;
    while (done < size) {
        const std::int64_t chunk = std::min(size - done, read_chunk_size);
        bytes.resize(static_cast<std::size_t>(done + chunk));
        const std::int32_t got = stream.read(bytes.data() + done, static_cast<std::int32_t>(chunk));
        if (got <= 0)
            break;
        done += got;
    }
    bytes.resize(static_cast<std::size_t>(done));
    return done == size;
}

} // namespace Vexa_runtimecore::Map_renderer
