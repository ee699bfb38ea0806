/*
 * Assembles numbers from single bytes, least significant first, so that neither the pointer's
 * alignment nor the host's byte order matters. The signed and floating readers copy the assembled
 * bits with memcpy, since a pointer cast would break the aliasing rules. No length is checked: the
 * caller must provide as many bytes as the type is wide.
 */
#pragma once

#include <cstdint>
#include <cstring>

// Unaligned little-endian numbers of the network index files.
namespace Vexa_runtimecore::Geodatabase::little_endian {

inline std::uint16_t read_u16(const std::uint8_t* bytes)
{
    return static_cast<std::uint16_t>(bytes[0] | bytes[1] << 8);
}

inline std::uint32_t read_u32(const std::uint8_t* bytes)
{
    return std::uint32_t(bytes[0]) | std::uint32_t(bytes[1]) << 8 | std::uint32_t(bytes[2]) << 16
        | std::uint32_t(bytes[3]) << 24;
}

inline std::int32_t read_int32(const std::uint8_t* bytes)
{
    const std::uint32_t bits = read_u32(bytes);
    std::int32_t value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

inline float read_float(const std::uint8_t* bytes)
{
    const std::uint32_t bits = read_u32(bytes);
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

inline double read_double(const std::uint8_t* bytes)
{
    const std::uint64_t bits = std::uint64_t(read_u32(bytes)) | std::uint64_t(read_u32(bytes + 4)) << 32;
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

} // namespace Vexa_runtimecore::Geodatabase::little_endian
