#pragma once

#include <cstdint>
#include <cstring>

// The variable-length unsigned integers of the adjacency, turn and edge-chain
// records. Inline: the decoders read two or three of them per record.
namespace Vexa_runtimecore::Geodatabase {

namespace packed_int_detail {

// By length 1 to 4: the payload bits under the length prefix.
constexpr std::uint32_t payload_mask[5] = { 0, 0x7F, 0x3FFF, 0x1FFFFF, 0x1FFFFFFF };
// By the first byte's top four bits: the length.
constexpr std::uint8_t length_by_top[16] = { 1, 1, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 4, 4 };

// The four bytes at at as a big-endian number.
inline std::uint32_t read_big_endian_u32(const std::uint8_t* at) noexcept
{
    std::uint32_t word;
    std::memcpy(&word, at, sizeof word);
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    word = __builtin_bswap32(word);
#endif
    return word;
}

} // namespace packed_int_detail

// Reads one packed integer at at into value; the top bits of the first byte
// give its length (1 to 4 bytes, big-endian payload). Returns the position
// after it, or null when it would run past end.
inline const std::uint8_t* read_packed_int(
    const std::uint8_t* at, const std::uint8_t* end, std::int32_t& value) noexcept
{
    using namespace packed_int_detail;
    if (at >= end)
        return nullptr;
    const int length = length_by_top[at[0] >> 4];
    std::uint32_t result;
    if (end - at >= 4) {
        // One load and a shift for every length, instead of a branch per
        // byte on lengths that vary from record to record.
        result = read_big_endian_u32(at) >> (32 - 8 * length);
    } else {
        if (end - at < length)
            return nullptr;
        result = 0;
        for (int i = 0; i < length; ++i)
            result = result << 8 | at[i];
    }
    value = static_cast<std::int32_t>(result & payload_mask[length]);
    return at + length;
}

} // namespace Vexa_runtimecore::Geodatabase
