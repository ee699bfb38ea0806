#pragma once

#include <cstdint>
#include <cstring>

namespace Vexa_runtimecore::Geometry {

// Words of the binary formats (WKB, shape buffers) read from and written to
// unaligned bytes in either byte order; memcpy keeps unaligned access and
// type punning defined. The host is taken to be little endian.
namespace Byte_order {

inline std::uint32_t read_uint32(const std::uint8_t* bytes, bool little_endian)
{
    std::uint32_t value;
    std::memcpy(&value, bytes, 4);
    return little_endian ? value : __builtin_bswap32(value);
}

inline double read_double(const std::uint8_t* bytes, bool little_endian)
{
    std::uint64_t bits;
    std::memcpy(&bits, bytes, 8);
    if (!little_endian)
        bits = __builtin_bswap64(bits);
    double value;
    std::memcpy(&value, &bits, 8);
    return value;
}

inline void write_uint32(std::uint8_t* bytes, std::uint32_t value, bool little_endian)
{
    if (!little_endian)
        value = __builtin_bswap32(value);
    std::memcpy(bytes, &value, 4);
}

inline void write_double(std::uint8_t* bytes, double value, bool little_endian)
{
    std::uint64_t bits;
    std::memcpy(&bits, &value, 8);
    if (!little_endian)
        bits = __builtin_bswap64(bits);
    std::memcpy(bytes, &bits, 8);
}

} // namespace Byte_order

} // namespace Vexa_runtimecore::Geometry
