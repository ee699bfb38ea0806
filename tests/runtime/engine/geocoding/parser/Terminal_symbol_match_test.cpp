#include "geocoding/parser/Terminal_symbol_match.h"

#include "../configuration/configuration_fixture.h"
#include "geocoding/parser/Parse_text.h"
#include "geocoding/parser/boundary_rules.h"

#include <gtest/gtest.h>

namespace Vexa_runtimecore::Geocoding::Testing {
namespace Terminal_symbol_match_test {

// The street locator's prefixes: N, NORTH, SW and the other directions.
TEST(Terminal_symbol_match, phrases_at_the_place_come_shortest_first_in_any_case)
{
    const auto configuration = load_configuration(street_locator_configuration());
    const Symbol* prefix = find_symbol(*configuration, "Prefix");
    ASSERT_TRUE(prefix && prefix->terminal_dictionary);
    const Terminal_dictionary* prefixes = prefix->terminal_dictionary.get();

    struct Case
    {
        const char16_t* text;
        std::uint8_t right_mode;
        std::vector<std::size_t> ends;
    };
    const std::vector<Case> cases {
        { u"North Main", boundary_skip, { 1, 5 } }, // N, then NORTH
        { u"North Main", boundary_separator, { 5 } }, // N is followed by a letter
        { u"N Main", boundary_separator, { 1 } },
        { u"Nort Main", boundary_separator, {} },
        { u"sw", boundary_separator, { 2 } }, // the end of the text is a boundary
        { u"Main", boundary_skip, {} },
        { u"", boundary_skip, {} },
    };
    for (const Case& c : cases) {
        Parse_text text;
        text.assign(c.text);
        Terminal_symbol_match match(*prefixes, text.begin());
        std::vector<std::size_t> ends;
        const char16_t* end = nullptr;
        while (match.next(c.right_mode, nullptr, end))
            ends.push_back(text.offset_of(end));
        EXPECT_EQ(ends, c.ends) << std::string(c.text, c.text + std::char_traits<char16_t>::length(c.text));
        EXPECT_FALSE(match.next(c.right_mode, nullptr, end)); // spent stays spent
    }
}

} // namespace Terminal_symbol_match_test
} // namespace Vexa_runtimecore::Geocoding::Testing
