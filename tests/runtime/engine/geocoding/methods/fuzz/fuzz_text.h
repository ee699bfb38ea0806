#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace Vexa_runtimecore::Geocoding::Testing {

// Fuzz bytes as UTF-16 code units, little-endian pairs, so that every unit
// (surrogates, U+FFFF) can occur; a 0x0A unit splits the input into texts.
inline std::u16string fuzz_units(const std::uint8_t* data, std::size_t size)
{
    std::u16string units;
    for (std::size_t i = 0; i + 1 < size; i += 2)
        units += static_cast<char16_t>(data[i] | (data[i + 1] << 8));
    return units;
}

inline std::u16string next_fuzz_text(const std::u16string& units, std::size_t& position)
{
    const std::size_t end = std::min(units.find(u'\n', position), units.size());
    std::u16string text = units.substr(position, end - position);
    position = end < units.size() ? end + 1 : end;
    return text;
}

} // namespace Vexa_runtimecore::Geocoding::Testing
