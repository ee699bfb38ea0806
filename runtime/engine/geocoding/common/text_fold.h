#pragma once

#include <string>
#include <string_view>

// Case folding and character classes of wide text, one UTF-16 code unit at a
// time so that a text never changes its length: units up to 127 through the
// ASCII table (only a-z and A-Z change; white space is 9-13 and 32), larger
// units through ICU's simple mappings. A mapping whose result lies outside the
// BMP, and every surrogate unit, leaves the unit as it is. No locale is read.
namespace Vexa_runtimecore::Geocoding {

char16_t to_upper_unit(char16_t unit);
char16_t to_lower_unit(char16_t unit);
bool is_space_unit(char16_t unit);
bool is_digit_unit(char16_t unit);
bool is_alpha_unit(char16_t unit);

// In place, unit by unit.
void to_upper_text(std::u16string& text);
void to_lower_text(std::u16string& text);

// Equal after upper-casing both texts unit by unit.
bool equal_ignoring_case(std::u16string_view a, std::u16string_view b);
// The same for narrow keys: ASCII letters compared without case, other bytes exactly.
bool equal_ignoring_ascii_case(std::string_view a, std::string_view b);
// True when the key begins with the prefix, ASCII letters compared without case.
bool starts_with_ignoring_ascii_case(std::string_view key, std::string_view prefix);

// The text without the white space 9-13 and 32 at both ends (narrow text:
// locator files and field lists, whatever the locale says).
std::string_view trim_white_space(std::string_view text);

} // namespace Vexa_runtimecore::Geocoding
