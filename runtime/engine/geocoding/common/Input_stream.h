#pragma once

#include <cstdint>

namespace Vexa_runtimecore::Geocoding {

// The byte stream every locator file is read through: a file of its own
// (Plain_file) or an entry of the locator's compound file. Positions are
// absolute byte offsets from the start of the stream.
class Input_stream
{
public:
    virtual ~Input_stream() = default;

    // Copies up to `count` bytes into `buffer` and returns how many arrived;
    // a closed stream answers 0 or -1 as its kind defines.
    virtual std::int32_t read(void* buffer, std::int32_t count) = 0;
    virtual void seek(std::int64_t position) = 0;
    // The present position, -1 when the stream is closed or cannot tell.
    virtual std::int64_t tell() = 0;
    virtual void close() = 0;
    virtual bool is_open() const = 0;
    virtual bool at_end() = 0;
};

} // namespace Vexa_runtimecore::Geocoding
