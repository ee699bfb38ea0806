#pragma once

#include <cstdint>

namespace Vexa_runtimecore::Common {

// A byte stream: files, memory buffers and windows of other streams are read
// through this one interface. No operation throws; failures show in the
// results (-1 from seek, 0 bytes read, false from write).
//
// Seek origins: 0 from the start, 1 from the current position, 2 from the end,
// where the offset counts backwards (the target is size - offset).
class Stream
{
public:
    Stream() = default;
    Stream(const Stream&) = delete;
    Stream& operator=(const Stream&) = delete;
    virtual ~Stream() = default;

    virtual bool is_writable() const = 0;
    // The new position, or -1 when the stream cannot be positioned there.
    virtual std::int64_t seek(std::int64_t offset, int origin) = 0;
    virtual std::int64_t position() const = 0;
    virtual std::int64_t size() const = 0;
    // The number of bytes copied to buffer (0 at the end or on failure).
    virtual std::int32_t read(void* buffer, std::int32_t length) = 0;
    virtual bool write(const void* data, std::int32_t length) = 0;
};

} // namespace Vexa_runtimecore::Common
