#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace Vexa_runtimecore::Labeling {

// The lexical helpers the expression and where-clause parsers share.

// What the C library's isspace accepts in the C locale.
inline bool is_blank(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

inline bool is_digit(char c)
{
    return c >= '0' && c <= '9';
}

// Moves `position` over white space.
void skip_blanks(std::string_view text, std::size_t& position);

// The text without white space at either end.
std::string trimmed(std::string_view text);

// Digits with at most one decimal point from `position` (a digit), read in
// the C locale whatever the process locale is; `position` ends after them.
double read_number_literal(std::string_view text, std::size_t& position);

// True when the bytes at `position` equal `word` ignoring ASCII letter case.
bool starts_with_ignoring_case(std::string_view text, std::size_t position, std::string_view word);

} // namespace Vexa_runtimecore::Labeling
