#pragma once

#include "geocoding/common/Charset.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace Vexa_runtimecore::Geocoding {

// The small pattern language of literal grammar symbols: "." any unit, "+"
// repeats the element before it (greedy, never giving back), "$" the end
// of the text (last only), "'" escapes the next unit ("'t" is a tab), and
// "[...]" a Charset (with "\" escaping inside, "\t" a tab).
class Regular_expression
{
public:
    // Throws std::invalid_argument for a malformed pattern; nothing is built.
    explicit Regular_expression(std::u16string_view pattern);

    // Matches at `position` of a zero-terminated text; on success moves it
    // past the matched units. Never throws.
    bool match(const char16_t*& position) const;

private:
    enum Kind : std::uint8_t { end_anchor = 0, any_unit = 1, repetition = 2, one_unit = 3, set = 4 };
    struct Element
    {
        Kind kind;
        std::uint32_t value;
    };
    bool accepts(const Element& element, char16_t c) const;

    std::vector<Element> elements_;
    std::vector<Charset> sets_;
};

} // namespace Vexa_runtimecore::Geocoding
