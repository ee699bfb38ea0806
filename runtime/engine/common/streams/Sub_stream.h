#pragma once

#include "common/streams/Stream.h"

namespace Vexa_runtimecore::Common {

// The window [start, start + length) of a parent stream, read-only. It keeps no
// position of its own: sub-streams over one parent share the parent's position,
// so a user seeks before it reads.
class Sub_stream : public Stream
{
public:
    Sub_stream(Stream* parent, bool owns_parent, std::int64_t start, std::int64_t length);
    ~Sub_stream() override;

    bool is_writable() const override { return false; }
    // Every seek lands inside [0, length]; a target below 0 gives 0.
    std::int64_t seek(std::int64_t offset, int origin) override;
    std::int64_t position() const override;
    std::int64_t size() const override { return length_; }
    // Reads only inside the window: 0 when the parent stands outside it.
    std::int32_t read(void* buffer, std::int32_t length) override;
    bool write(const void*, std::int32_t) override { return false; }

private:
    Stream* parent_;
    bool owns_parent_;
    std::int64_t start_;
    std::int64_t length_;
};

} // namespace Vexa_runtimecore::Common
