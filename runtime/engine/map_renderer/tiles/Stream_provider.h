#pragma once

#include "common/streams/Stream.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Vexa_runtimecore::Map_renderer {

// Files of a tile cache by name relative to a base path.
class Stream_provider
{
public:
    explicit Stream_provider(std::string base_path)
        : m_base_path(std::move(base_path))
    { }
    virtual ~Stream_provider() = default;

    virtual bool exists(const std::string& name) = 0;
    // A stream the caller owns, null when the file is absent.
    virtual std::unique_ptr<Common::Stream> open(const std::string& name) = 0;
    // The whole file; false when it is absent or shorter than it claims.
    virtual bool read_all(std::vector<std::uint8_t>& bytes, const std::string& name) = 0;

    const std::string& base_path() const { return m_base_path; }

protected:
    Stream_provider(const Stream_provider&) = default;

    std::string m_base_path;
};

// The file at path on disk; null when it is absent or does not open.
std::unique_ptr<Common::Stream> open_plain_file(const std::string& path);
// The named file through the provider, or, with no provider, the plain file
// at that path.
std::unique_ptr<Common::Stream> open_cache_file(Stream_provider* provider, const std::string& name);

// Reads the rest of the stream, up to the size it reports, into bytes.
// The buffer grows with what the stream delivers, never to a size it only
// claims. True when all of it was read.
bool read_whole_stream(Common::Stream& stream, std::vector<std::uint8_t>& bytes);

} // namespace Vexa_runtimecore::Map_renderer
