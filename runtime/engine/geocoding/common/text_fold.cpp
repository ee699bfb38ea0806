/*
 * Folds and classifies text one unit at a time, and builds the whole-text operations from those
 * unit functions. Units below 128 are settled by range tests; only larger ones that are not
 * surrogates reach ICU, so half of a pair is never looked up as a character. The narrow functions
 * work on bytes without ICU, which leaves the bytes of UTF-8 sequences untouched. No function
 * keeps state between calls.
 */
#include "geocoding/common/text_fold.h"

#include <unicode/uchar.h>

namespace Vexa_runtimecore::Geocoding {

namespace {

bool is_surrogate(char16_t unit)
{
    return unit >= 0xD800 && unit <= 0xDFFF;
}

// ICU's mapping of one unit, kept only when it stays one unit.
char16_t mapped_unit(char16_t unit, UChar32 mapped)
{
    // The range is tested on the 32-bit value, before the result is cut to 16 bits: 0x10400 would
    // otherwise turn into 0x0400, an unrelated letter.
    return mapped >= 0 && mapped <= 0xFFFF && !is_surrogate(static_cast<char16_t>(mapped))
        ? static_cast<char16_t>(mapped)
        : unit;
}

char ascii_upper(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

} // namespace

char16_t to_upper_unit(char16_t unit)
{
    if (unit < 128)
        return unit >= u'a' && unit <= u'z' ? static_cast<char16_t>(unit - u'a' + u'A') : unit;
    return is_surrogate(unit) ? unit : mapped_unit(unit, u_toupper(unit));
}

char16_t to_lower_unit(char16_t unit)
{
    if (unit < 128)
        return unit >= u'A' && unit <= u'Z' ? static_cast<char16_t>(unit - u'A' + u'a') : unit;
    return is_surrogate(unit) ? unit : mapped_unit(unit, u_tolower(unit));
}

bool is_space_unit(char16_t unit)
{
    if (unit < 128)
        return unit == u' ' || (unit >= 9 && unit <= 13);
    return !is_surrogate(unit) && u_isspace(unit);
}

bool is_digit_unit(char16_t unit)
{
    if (unit < 128)
        return unit >= u'0' && unit <= u'9';
    return !is_surrogate(unit) && u_isdigit(unit);
}

bool is_alpha_unit(char16_t unit)
{
    if (unit < 128)
        return (unit >= u'a' && unit <= u'z') || (unit >= u'A' && unit <= u'Z');
    return !is_surrogate(unit) && u_isalpha(unit);
}

void to_upper_text(std::u16string& text)
{
    for (char16_t& unit : text)
        unit = to_upper_unit(unit);
}

void to_lower_text(std::u16string& text)
{
    for (char16_t& unit : text)
        unit = to_lower_unit(unit);
}

bool equal_ignoring_case(std::u16string_view a, std::u16string_view b)
{
    // Folding never changes a length, so texts of different sizes cannot match: a sharp s does not
    // equal "SS".
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Equal units fold equally, so the first test only spares the two mappings.
        if (a[i] != b[i] && to_upper_unit(a[i]) != to_upper_unit(b[i]))
            return false;
    }
    return true;
}

bool equal_ignoring_ascii_case(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (ascii_upper(a[i]) != ascii_upper(b[i]))
            return false;
    }
    return true;
}

bool starts_with_ignoring_ascii_case(std::string_view key, std::string_view prefix)
{
    // An empty prefix matches every key, even an empty one.
    return key.size() >= prefix.size() && equal_ignoring_ascii_case(key.substr(0, prefix.size()), prefix);
}

std::string_view trim_white_space(std::string_view text)
{
    const auto blank = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    // Text that is all blank is used up here and the second loop finds nothing. The result still
    // views the caller's characters and must not outlive them.
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

} // namespace Vexa_runtimecore::Geocoding
