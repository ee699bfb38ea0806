#pragma once

#include <cstdint>
#include <string_view>

// Numbers read from wide text as the C library reads them (leading white space,
// an optional sign, the longest prefix that is a number, the rest ignored),
// always in the C locale. Failures carry the standard library's texts as the
// geocoding engine publishes them, never the library's own.
namespace Vexa_runtimecore::Geocoding {

// "invalid stod argument" (invalid_argument) when no number starts the text;
// "stod argument out of range" (out_of_range) when it does not fit a double.
double wide_text_to_double(std::u16string_view text);

// Base 10. "invalid stol argument" (invalid_argument) when no number starts the
// text; "stol argument out of range" (out_of_range) beyond the 32-bit range.
std::int32_t wide_text_to_int(std::u16string_view text);

} // namespace Vexa_runtimecore::Geocoding
