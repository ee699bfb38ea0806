#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// The input's bytes as little-endian UTF-16 code units (an odd last byte dropped).
inline std::u16string utf16_units(const std::uint8_t* data, std::size_t size)
{
    std::u16string units;
    for (std::size_t i = 0; i + 1 < size; i += 2)
        units += static_cast<char16_t>(data[i] | data[i + 1] << 8);
    return units;
}
