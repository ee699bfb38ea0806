/*
 * Compiles a pattern into a flat list of elements and walks a text along that list. The
 * constructor turns each symbol into one element, with bracket sets kept apart in sets_ and
 * referred to by index. Matching moves through text and elements together in a single pass without
 * backtracking, asking accepts about one unit at a time.
 */
#include "geocoding/common/Regular_expression.h"

#include <stdexcept>
#include <string>

namespace Vexa_runtimecore::Geocoding {

Regular_expression::Regular_expression(std::u16string_view pattern)
{
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char16_t c = pattern[i];
        switch (c) {
        case u'$':
            if (i + 1 != pattern.size())
                // spelled as published; do not correct
                throw std::invalid_argument("Invalid regular expression: $ symbol can not be followed by any chracter");
            elements_.push_back({ end_anchor, 0 });
            break;
        case u'\'':
            if (i + 1 == pattern.size())
                throw std::invalid_argument("Invalid regular expression: escape character at the end of the string");
            // Steps onto the escaped unit, so that symbols lose their meaning: "'+" is a literal
            // plus and does not repeat what stands before it.
            ++i;
            elements_.push_back({ one_unit, pattern[i] == u't' ? 9u : pattern[i] });
            break;
        case u'+':
            if (i == 0)
                throw std::invalid_argument("Invalid regular expression: + symbol cannot start regular expression");
            elements_.push_back({ repetition, 0 });
            break;
        case u'.':
            elements_.push_back({ any_unit, 0 });
            break;
        case u'[': {
            std::u16string members;
            std::size_t j = i + 1;
            for (; j < pattern.size() && pattern[j] != u']'; ++j) {
                // A backslash takes the next unit as a member, which is how "]" gets into a set
                // without closing it: "[a\]]" has the members "a" and "]".
                if (pattern[j] != u'\\') {
                    members += pattern[j];
                    continue;
                }
                if (j + 1 == pattern.size())
                    throw std::invalid_argument("Invalid regular expression");
                ++j;
                members += pattern[j] == u't' ? u'\t' : pattern[j];
            }
            if (j == pattern.size())
                throw std::invalid_argument("Regular expression range is not closed");
            sets_.emplace_back(members, false);
            elements_.push_back({ set, static_cast<std::uint32_t>(sets_.size() - 1) });
            // Leaves i on the closing bracket; the loop's own increment then passes it.
            i = j;
            break;
        }
        default:
            elements_.push_back({ one_unit, c });
        }
    }
}

bool Regular_expression::accepts(const Element& element, char16_t c) const
{
    switch (element.kind) {
    case set:
        return sets_[element.value].contains(c);
    case any_unit:
        return true;
    case one_unit:
        return c == element.value;
    // An end anchor accepts no unit, so reaching "$" while text remains makes the match fail.
    default:
        return false;
    }
}

bool Regular_expression::match(const char16_t*& position) const
{
    const char16_t* p = position;
    std::size_t i = 0;
    const std::size_t count = elements_.size();
    while (*p != 0 && i < count) {
        const bool repeating = elements_[i].kind == repetition;
        // A repetition tests the element before it, which exists because the constructor refuses a
        // leading "+". That element has already matched once by then, so "a+" needs at least one
        // "a".
        const Element& tested = repeating ? elements_[i - 1] : elements_[i];
        if (accepts(tested, *p)) {
            ++p;
            if (!repeating)
                ++i;
        } else if (repeating) {
            // The unit is not consumed here; the next element gets to test it. With "a+b" on
            // "aab", the repetition takes the second "a", refuses "b" and hands it to the last
            // element.
            ++i;
        } else {
            return false;
        }
    }
    // The text ran out first. What is left may be an end anchor or a closing repetition; "ab" on
    // "a" fails here.
    if (i < count) {
        const bool ends = elements_[i].kind == end_anchor || (elements_[i].kind == repetition && i + 1 == count);
        if (!ends)
            return false;
    }
    // Written on success alone, so a failed match leaves the caller's position alone. Text may
    // remain after it: "ab" on "abc" stops before "c".
    position = p;
    return true;
}

} // namespace Vexa_runtimecore::Geocoding
