/*
 * Reads an integer of 1 to 4 bytes whose first byte gives the length in its leading bits: the
 * bytes 81 02 have length 2 and yield 258. A null return leaves value untouched.
 */
#include "network_analyst/index/packed_int.h"

namespace Vexa_runtimecore::Geodatabase {

const std::uint8_t* read_packed_int(const std::uint8_t* at, const std::uint8_t* end, std::int32_t& value) noexcept
{
    if (at >= end)
        return nullptr;
    const std::uint8_t first = at[0];
    const int length = first < 0x80 ? 1 : first < 0xC0 ? 2 : first < 0xE0 ? 3 : 4;
    if (end - at < length)
        return nullptr;
    std::uint32_t result = first & (length == 1 ? 0x7F : length == 2 ? 0x3F : 0x1F);
    for (int i = 1; i < length; ++i)
        result = result << 8 | at[i];
    value = static_cast<std::int32_t>(result);
    return at + length;
}

} // namespace Vexa_runtimecore::Geodatabase
