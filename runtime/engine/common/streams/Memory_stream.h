#pragma once

#include "common/streams/Stream.h"

#include <memory>

namespace Vexa_runtimecore::Common {

// A byte buffer in memory, either borrowed from its owner (never grown or
// released) or owned by the stream and grown in whole multiples of a growth
// step. Positions and sizes are 32-bit.
class Memory_stream : public Stream
{
public:
    // Borrows capacity bytes at data, of which size are valid (negative: the
    // size is unknown and reads stop at the capacity).
    Memory_stream(void* data, std::int32_t size, std::int32_t capacity, bool writable);
    // Owns an empty, writable buffer that grows in multiples of growth_step
    // (a power of two greater than 0).
    explicit Memory_stream(std::int32_t growth_step);

    std::int32_t capacity() const { return capacity_; }
    const std::uint8_t* data() const { return data_; }

    bool is_writable() const override { return writable_; }
    // Origins 0 and 1 refuse a target below 0 or beyond 2^31 - 1 (-1, position
    // unchanged); origin 2 stops at the start.
    std::int64_t seek(std::int64_t offset, int origin) override;
    std::int64_t position() const override { return position_; }
    std::int64_t size() const override { return size_ < 0 ? 0 : size_; }
    // Copies only from inside [0, size] ([0, capacity] when the size is unknown).
    std::int32_t read(void* buffer, std::int32_t length) override;
    bool write(const void* data, std::int32_t length) override;

private:
    bool ensure_capacity(std::int64_t needed);

    std::int32_t growth_step_ = 0; // > 0: the buffer is owned
    std::unique_ptr<std::uint8_t[]> owned_;
    std::uint8_t* data_ = nullptr;
    std::int32_t position_ = 0;
    std::int32_t size_ = 0;
    std::int32_t capacity_ = 0;
    bool writable_ = false;
};

} // namespace Vexa_runtimecore::Common
