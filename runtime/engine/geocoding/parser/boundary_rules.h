#pragma once

#include <cstdint>

namespace Vexa_runtimecore::Geocoding {

class Charset;
struct Symbol;

// How the text around an element's match must look. Left: 0 no separator
// at the position, 1 a separator at or just before it (then separators are
// skipped), 2 separators skipped, 3 the mode remembered from the element
// before. Right: 0 no separator after the match, 1 a separator or the end
// after it, 2 and 3 no test.
enum Boundary_mode : std::uint8_t {
    boundary_none = 0,
    boundary_separator = 1,
    boundary_skip = 2,
    boundary_remembered = 3
};

// A literal whose first unit is this matches only at the end of the text.
inline constexpr char16_t end_of_text_literal = 0xFFFF;

// A unit of the class, white space, or the terminating zero.
bool is_separator(char16_t unit, const Charset* separators);
const char16_t* skip_separators(const char16_t* position, const Charset* separators);

// `position` may be moved past separators; the unit before it must be readable.
bool check_left_boundary(
    const char16_t*& position, std::uint8_t mode, std::uint8_t remembered, const Charset* separators);
bool check_right_boundary(const char16_t* after_match, std::uint8_t mode, const Charset* separators);

// The symbol's literal (both sides upper-cased) or its regular expression
// at the position, after the left rule. On success the position moves past
// the match and the remembered mode becomes the right mode; a match that
// consumed only blanks needs no right rule.
bool match_literal(const Symbol& symbol, const char16_t*& position, std::uint8_t left_mode, std::uint8_t right_mode,
    std::uint8_t& remembered, const Charset* separators);

} // namespace Vexa_runtimecore::Geocoding
