#pragma once

#include <cstddef>
#include <cstdint>

namespace Vexa_runtimecore::Geometry {

// A byte area that serves one allocation at a time (see Static_allocator).
struct Static_allocator_storage
{
    Static_allocator_storage(std::int32_t capacity, void* buffer) noexcept
        : capacity(capacity)
        , buffer(buffer)
    { }
    Static_allocator_storage(const Static_allocator_storage&) = delete;
    Static_allocator_storage& operator=(const Static_allocator_storage&) = delete;

    std::uint8_t in_use = 0;
    std::int32_t capacity;
    void* buffer;
};

// A storage followed by its own Bytes bytes, aligned for 8-byte values.
template <std::size_t Bytes>
struct Static_allocator_area : Static_allocator_storage
{
    Static_allocator_area() noexcept
        : Static_allocator_storage(std::int32_t(Bytes), bytes)
    { }

    alignas(8) unsigned char bytes[Bytes];
};

} // namespace Vexa_runtimecore::Geometry
