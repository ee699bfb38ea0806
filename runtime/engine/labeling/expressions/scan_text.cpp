/*
 * Small scanners over a string view: those that take a position by reference leave it on the first
 * byte they did not consume, so calls can be chained.
 */
#include "labeling/expressions/scan_text.h"

#include "common/text/c_locale.h"

#include <cstdlib>

namespace Vexa_runtimecore::Labeling {

void skip_blanks(std::string_view text, std::size_t& position)
{
    while (position < text.size() && is_blank(text[position]))
        ++position;
}

// Text of blanks alone gives an empty string, as `end` stops at `begin`.
std::string trimmed(std::string_view text)
{
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && is_blank(text[begin]))
        ++begin;
    while (end > begin && is_blank(text[end - 1]))
        --end;
    return std::string(text.substr(begin, end - begin));
}

double read_number_literal(std::string_view text, std::size_t& position)
{
    const std::size_t start = position;
    bool seen_point = false;
    while (position < text.size()) {
        const char c = text[position];
        // A second point ends the literal: "1.2.3" yields 1.2 with `position` on the second point.
        if (c == '.' && !seen_point)
            seen_point = true;
        else if (!is_digit(c))
            break;
        ++position;
    }
    // strtod_l needs a terminated text; the literal holds only digits and a
    // point, so it reads to its end (a value beyond the double range gives
    // infinity).
    const std::string literal(text.substr(start, position - start));
    return strtod_l(literal.c_str(), nullptr, Common::c_locale());
}

// Only `text` is folded, so `word` must be given in upper case. `position` must not exceed the
// text's size, or the unsigned subtraction wraps. What follows the word is not looked at: "order"
// starts with "OR".
bool starts_with_ignoring_case(std::string_view text, std::size_t position, std::string_view word)
{
    if (text.size() - position < word.size())
        return false;
    for (std::size_t i = 0; i < word.size(); ++i) {
        char c = text[position + i];
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
        if (c != word[i])
            return false;
    }
    return true;
}

} // namespace Vexa_runtimecore::Labeling
