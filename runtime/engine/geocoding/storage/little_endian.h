#pragma once

#include <cstddef>
#include <cstdint>

namespace Vexa_runtimecore::Geocoding {

// An unsigned little-endian integer from the bytes at `bytes`, whatever the
// host's byte order.
template <typename T>
T load_le(const std::uint8_t* bytes)
{
    T value = 0;
    for (std::size_t i = sizeof(T); i-- > 0;)
        value = static_cast<T>((value << 8) | bytes[i]);
    return value;
}

} // namespace Vexa_runtimecore::Geocoding
