#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Vexa_runtimecore::Geocoding {

// One run of a house number: digits, a single letter, or separators.
struct House_number_group
{
    enum Kind : std::uint8_t { separator = 0, letter = 1, digits = 2 };
    std::u16string text; // may end in the white space the parser skipped
    std::uint8_t kind = separator;
};

// A house number text as groups, an optional fraction and an optional
// suffix letter after the fraction (0 when absent).
struct House_number
{
    std::vector<House_number_group> groups;
    std::uint32_t fraction_numerator = 0;
    std::uint32_t fraction_denominator = 0;
    char16_t suffix_letter = 0;
};

// Parity codes of a house range.
enum House_parity : std::int32_t { parity_default = 0, parity_odd = 1, parity_even = 2, parity_both = 3 };

} // namespace Vexa_runtimecore::Geocoding
