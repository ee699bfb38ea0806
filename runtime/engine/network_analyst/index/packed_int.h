#pragma once

#include <cstdint>

// The variable-length unsigned integers of the adjacency, turn and edge-chain
// records. Inline: the decoders read two or three of them per record.
namespace Vexa_runtimecore::Geodatabase {

// Reads one packed integer at at into value; the top bits of the first byte
// give its length (1 to 4 bytes, big-endian payload). Returns the position
// after it, or null when it would run past end.
inline const std::uint8_t* read_packed_int(
    const std::uint8_t* at, const std::uint8_t* end, std::int32_t& value) noexcept
{
    if (at >= end)
        return nullptr;
    const std::uint32_t first = at[0];
    // Most values of a list fit one byte: keep that path free of the loop.
    if (first < 0x80) {
        value = static_cast<std::int32_t>(first);
        return at + 1;
    }
    const int length = first < 0xC0 ? 2 : first < 0xE0 ? 3 : 4;
    if (end - at < length)
        return nullptr;
    std::uint32_t result = first & (length == 2 ? 0x3F : 0x1F);
    for (int i = 1; i < length; ++i)
        result = result << 8 | at[i];
    value = static_cast<std::int32_t>(result);
    return at + length;
}

} // namespace Vexa_runtimecore::Geodatabase
