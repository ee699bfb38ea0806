#pragma once

#include <cstdint>

namespace Vexa_runtimecore::Geometry {

// The variable-length integers of se-shape records: a signed 64-bit value in
// sign-and-magnitude form. The first byte holds bit 7 "another byte follows",
// bit 6 the sign and the magnitude's low six bits; each further byte holds
// bit 7 "another byte follows" and the next seven bits. Zero is 0x00, 1 is
// 0x01, -1 0x41, 63 0x3F, 64 0x80 0x01, -2 0x42.

// The most bytes one integer takes: 6 + 9 x 7 bits hold any 64-bit magnitude.
constexpr int max_packed_integer_size = 10;

// Writes value at out (room for max_packed_integer_size bytes) in its
// shortest form; returns the bytes written.
inline int write_packed_integer(std::int64_t value, std::uint8_t* out)
{
    const bool negative = value < 0;
    // The magnitude of the most negative value is 2^63, which only the
    // unsigned type holds.
    std::uint64_t magnitude = negative ? 0 - std::uint64_t(value) : std::uint64_t(value);
    std::uint8_t byte = std::uint8_t((magnitude & 0x3F) | (negative ? 0x40 : 0));
    magnitude >>= 6;
    int written = 0;
    while (magnitude != 0) {
        out[written++] = std::uint8_t(byte | 0x80);
        byte = std::uint8_t(magnitude & 0x7F);
        magnitude >>= 7;
    }
    out[written++] = byte;
    return written;
}

// Raises Invalid_argument "c_corrupted_shape".
[[noreturn]] void throw_corrupted_se_shape();

// The integer at offset in data[0, size), offset moved past it. An integer
// that runs past size, takes more than max_packed_integer_size bytes or does
// not fit a signed 64-bit integer is "c_corrupted_shape".
inline std::int64_t read_packed_integer(const std::uint8_t* data, std::int64_t size, std::int64_t& offset)
{
    if (offset >= size)
        throw_corrupted_se_shape();
    std::uint8_t byte = data[offset++];
    const bool negative = (byte & 0x40) != 0;
    std::uint64_t magnitude = byte & 0x3F;
    int shift = 6;
    while ((byte & 0x80) != 0) {
        if (offset >= size || shift > 62)
            throw_corrupted_se_shape();
        byte = data[offset++];
        const std::uint64_t bits = byte & 0x7F;
        // The tenth byte brings bits 62 and 63 only.
        if (shift == 62 && bits > 3)
            throw_corrupted_se_shape();
        magnitude |= bits << shift;
        shift += 7;
    }
    constexpr std::uint64_t largest_positive = 0x7FFFFFFFFFFFFFFF;
    if (magnitude > largest_positive + (negative ? 1 : 0))
        throw_corrupted_se_shape();
    return negative ? std::int64_t(0 - magnitude) : std::int64_t(magnitude);
}

// running + delta: the streams hold differences from the previous slot. A sum
// outside the signed 64-bit range is "c_corrupted_shape".
inline std::int64_t add_packed_delta(std::int64_t running, std::int64_t delta)
{
    std::int64_t sum;
    if (__builtin_add_overflow(running, delta, &sum))
        throw_corrupted_se_shape();
    return sum;
}

// A read position in a run of packed integers.
struct Packed_integer_stream
{
    const std::uint8_t* data;
    std::int64_t size;
    std::int64_t offset;

    std::int64_t next() { return read_packed_integer(data, size, offset); }
    std::int64_t bytes_left() const { return size - offset; }
};

} // namespace Vexa_runtimecore::Geometry
