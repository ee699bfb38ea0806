#pragma once

#include <cstdint>

namespace Vexa_runtimecore::Geometry {

// A raw byte block with a byte order: the carrier of binary geometry
// encodings. Owning buffers free their block; wrapping buffers never do.
class Byte_buffer
{
public:
    // size zero-filled bytes, owned.
    explicit Byte_buffer(std::int32_t size);
    // Wraps the caller's bytes, which must outlive the buffer.
    Byte_buffer(std::int32_t size, std::uint8_t* data);
    Byte_buffer(const Byte_buffer&) = delete;
    Byte_buffer& operator=(const Byte_buffer&) = delete;
    // The source is left with no data, size 0, not owning.
    Byte_buffer(Byte_buffer&& other) noexcept;
    Byte_buffer& operator=(Byte_buffer&& other) noexcept;
    ~Byte_buffer();

    // The 8 bytes at offset, in the buffer's byte order. The offset need not
    // be aligned; outside [0, size - 8] raises Out_of_range, since the bytes
    // come from files and databases.
    double get_64(std::int32_t offset) const;
    void put_64(std::int32_t offset, double value);

    std::uint8_t* data = nullptr;
    std::int32_t size = 0;
    bool owns_data = false;
    bool little_endian = true;

private:
    void check_8_bytes_at(std::int32_t offset) const;
    void release() noexcept;
};

} // namespace Vexa_runtimecore::Geometry
