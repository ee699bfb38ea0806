/*
 * Manages a byte block that is either allocated here or borrowed, and reads and writes doubles in
 * it. owns_data decides whether release frees the block, and moves hand that duty over with the
 * pointer. Both accessors check the range first, then copy through a local array.
 */
#include "geometry/operators/Byte_buffer.h"

#include "geometry/errors/geometry_errors.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace Vexa_runtimecore::Geometry {

Byte_buffer::Byte_buffer(std::int32_t size)
{
    if (size < 0)
        throw_out_of_range("size out of range");
    // Size 0 allocates nothing, because calloc may answer null for it, which would look like a
    // failure.
    if (size > 0) {
        data = static_cast<std::uint8_t*>(std::calloc(std::size_t(size), 1));
        if (!data)
            throw_bad_allocation();
    }
    this->size = size;
    owns_data = true;
}

Byte_buffer::Byte_buffer(std::int32_t size, std::uint8_t* data)
{
    if (size < 0)
        throw_out_of_range("size out of range");
    if (size > 0 && !data)
        throw_invalid_argument("NULL argument");
    // owns_data keeps its default of false, so release leaves the caller's block alone.
    this->data = data;
    this->size = size;
}

Byte_buffer::Byte_buffer(Byte_buffer&& other) noexcept
    : data(std::exchange(other.data, nullptr))
    , size(std::exchange(other.size, 0))
    , owns_data(std::exchange(other.owns_data, false))
    , little_endian(other.little_endian)
{ }

Byte_buffer& Byte_buffer::operator=(Byte_buffer&& other) noexcept
{
    if (this != &other) {
        // Frees the block held so far, which would leak once data is overwritten.
        release();
        data = std::exchange(other.data, nullptr);
        size = std::exchange(other.size, 0);
        owns_data = std::exchange(other.owns_data, false);
        little_endian = other.little_endian;
    }
    return *this;
}

Byte_buffer::~Byte_buffer()
{
    release();
}

void Byte_buffer::release() noexcept
{
    if (owns_data)
        std::free(data);
    data = nullptr;
    size = 0;
    owns_data = false;
}

void Byte_buffer::check_8_bytes_at(std::int32_t offset) const
{
    // A size of 5 gives a limit of -3, which refuses every offset.
    if (offset < 0 || std::int64_t(offset) > std::int64_t(size) - 8)
        throw_out_of_range();
}

double Byte_buffer::get_64(std::int32_t offset) const
{
    check_8_bytes_at(offset);
    std::uint8_t bytes[8];
    std::memcpy(bytes, data + offset, 8);
    // On a little-endian host only big-endian buffers need the swap.
    if (!little_endian)
        std::reverse(bytes, bytes + 8);
    double value;
    std::memcpy(&value, bytes, 8);
    return value;
}

void Byte_buffer::put_64(std::int32_t offset, double value)
{
    check_8_bytes_at(offset);
    std::uint8_t bytes[8];
    std::memcpy(bytes, &value, 8);
    if (!little_endian)
        std::reverse(bytes, bytes + 8);
    std::memcpy(data + offset, bytes, 8);
}

} // namespace Vexa_runtimecore::Geometry
