/*
 * Tests and consumes the text around an element's match. match_literal applies the left rule,
 * matches from where that rule left the position, then applies the right rule. It works on local
 * pointers, so a failure leaves the caller's position and remembered mode as they were. The
 * terminating zero counts as a separator but is not stepped over.
 */
#include "geocoding/parser/boundary_rules.h"

#include "geocoding/common/Charset.h"
#include "geocoding/common/Regular_expression.h"
#include "geocoding/common/text_fold.h"
#include "geocoding/configuration/Symbol.h"

namespace Vexa_runtimecore::Geocoding {

namespace {

bool only_blanks(const char16_t* from, const char16_t* to)
{
    for (; from < to; ++from)
        if (!is_space_unit(*from))
            return false;
    return true;
}

} // namespace

bool is_separator(char16_t unit, const Charset* separators)
{
    return unit == 0 || is_space_unit(unit) || (separators && separators->contains(unit));
}

const char16_t* skip_separators(const char16_t* position, const Charset* separators)
{
    while (*position != 0 && (is_space_unit(*position) || (separators && separators->contains(*position))))
        ++position;
    return position;
}

bool check_left_boundary(
    const char16_t*& position, std::uint8_t mode, std::uint8_t remembered, const Charset* separators)
{
    const std::uint8_t effective = mode == boundary_remembered ? remembered : mode;
    switch (effective) {
    case boundary_none:
        return !is_separator(*position, separators);
    case boundary_separator:
        // In "Main St" the position may be on the blank or on the S after it; both end up on the
        // S.
        if (!is_separator(*position, separators) && !is_separator(position[-1], separators))
            return false;
        position = skip_separators(position, separators);
        return true;
    case boundary_skip:
    // The remembered mode can itself be 3, stored from an element whose right mode was 3; it then
    // acts as a plain skip.
    case boundary_remembered:
        position = skip_separators(position, separators);
        return true;
    default:
        return true;
    }
}

bool check_right_boundary(const char16_t* after_match, std::uint8_t mode, const Charset* separators)
{
    switch (mode) {
    case boundary_none:
        return !is_separator(*after_match, separators);
    case boundary_separator:
        return is_separator(*after_match, separators);
    default:
        return true;
    }
}

bool match_literal(const Symbol& symbol, const char16_t*& position, std::uint8_t left_mode, std::uint8_t right_mode,
    std::uint8_t& remembered, const Charset* separators)
{
    const char16_t* at = position;
    if (!check_left_boundary(at, left_mode, remembered, separators))
        return false;
    const char16_t* end = at;
    if (symbol.expression) {
        if (!symbol.expression->match(end))
            return false;
    } else if (!symbol.literal_text.empty() && symbol.literal_text[0] == end_of_text_literal) {
        // This match consumes nothing, so the span tested for blanks below is empty and the right
        // rule is not applied.
        if (*at != 0)
            return false;
    } else {
        for (const char16_t unit : symbol.literal_text) {
            if (*end == 0 || to_upper_unit(*end) != to_upper_unit(unit))
                return false;
            ++end;
        }
    }
    if (!only_blanks(at, end) && !check_right_boundary(end, right_mode, separators))
        return false;
    position = end;
    // A following element with left mode 3 takes this as its own rule: after a right mode of 0 it
    // may not begin at a separator.
    remembered = right_mode;
    return true;
}

} // namespace Vexa_runtimecore::Geocoding
