/*
 * Assembles integers and floating-point values from single bytes with shifts, so the result
 * depends on neither the host's byte order nor the alignment of the bytes. None of the readers
 * checks a length: the caller must have 2, 4 or 8 readable bytes, as the width asks.
 */
#pragma once

#include <cstdint>
#include <cstring>

namespace Vexa_runtimecore::Geodatabase::Shape_file {

// The byte orders of shapefile parts, read from unaligned bytes.
inline std::int32_t read_big_int32(const std::uint8_t* bytes)
{
    // Each byte is widened to unsigned before its shift, since a byte of 0x80 or more shifted by
    // 24 as an int would reach the sign bit. The bytes 00 00 01 02 give 258.
    return static_cast<std::int32_t>(std::uint32_t(bytes[0]) << 24 | std::uint32_t(bytes[1]) << 16
        | std::uint32_t(bytes[2]) << 8 | std::uint32_t(bytes[3]));
}

inline std::uint32_t read_little_uint32(const std::uint8_t* bytes)
{
    return std::uint32_t(bytes[0]) | std::uint32_t(bytes[1]) << 8 | std::uint32_t(bytes[2]) << 16
        | std::uint32_t(bytes[3]) << 24;
}

inline std::int32_t read_little_int32(const std::uint8_t* bytes)
{
    return static_cast<std::int32_t>(read_little_uint32(bytes));
}

inline std::uint16_t read_little_uint16(const std::uint8_t* bytes)
{
    return static_cast<std::uint16_t>(bytes[0] | bytes[1] << 8);
}

inline double read_little_double(const std::uint8_t* bytes)
{
    const std::uint64_t bits
        = std::uint64_t(read_little_uint32(bytes)) | std::uint64_t(read_little_uint32(bytes + 4)) << 32;
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

inline double read_big_double(const std::uint8_t* bytes)
{
    // The casts to uint32 keep a word with its top bit set from being sign-extended over the other
    // half.
    const std::uint64_t bits
        = std::uint64_t(std::uint32_t(read_big_int32(bytes))) << 32 | std::uint32_t(read_big_int32(bytes + 4));
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

inline float read_big_float(const std::uint8_t* bytes)
{
    const auto bits = std::uint32_t(read_big_int32(bytes));
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

} // namespace Vexa_runtimecore::Geodatabase::Shape_file
