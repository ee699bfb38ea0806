#include "geocoding/common/Regular_expression.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace Regular_expression_test {

namespace Geocoding = Vexa_runtimecore::Geocoding;

// The units matched, or -1 when the match fails.
int matched(const Geocoding::Regular_expression& expression, const std::u16string& text)
{
    const char16_t* position = text.c_str();
    if (!expression.match(position))
        return -1;
    return static_cast<int>(position - text.c_str());
}

TEST(Regular_expression, matches_at_a_position_and_moves_past_the_match)
{
    struct Case
    {
        std::u16string pattern;
        std::u16string text;
        int length;
    };
    const Case cases[] = {
        { u"[0-9]+", u"123A", 3 },
        { u"[0-9]+", u"", -1 },
        { u"[0-9]+", u"A1", -1 },
        { u"[0-9]+", u"42", 2 }, // the text ends in the repetition
        { u"AB$", u"AB", 2 },
        { u"AB$", u"ABC", -1 },
        { u"AB", u"ABC", 2 },
        { u"ab", u"AB", -1 }, // no case folding
        { u"'.", u".", 1 },
        { u"'.", u"x", -1 },
        { u"'t", u"\t", 1 },
        { u"A.C", u"AxC", 3 },
        { u"[^ ]+ ", u"MAIN ST", 5 },
        { u"[\\]]", u"]", 1 },
        { u"[\\t]", u"\t", 1 },
        // The text may end inside a repetition only when it is the last
        // element: before an end anchor it does not.
        { u"N+$", u"NNN", -1 },
        { u"N+", u"NNN", 3 },
        { u"", u"A", 0 },
    };
    for (const auto& test : cases) {
        const Geocoding::Regular_expression expression(test.pattern);
        EXPECT_EQ(matched(expression, test.text), test.length) << std::string(test.pattern.begin(), test.pattern.end());
    }
    // A failed match leaves the position where it was.
    const Geocoding::Regular_expression digits(u"[0-9]+X");
    const std::u16string text = u"12Y";
    const char16_t* position = text.c_str();
    EXPECT_FALSE(digits.match(position));
    EXPECT_EQ(position, text.c_str());
}

TEST(Regular_expression, malformed_patterns_are_refused_with_their_messages)
{
    struct Bad
    {
        std::u16string pattern;
        const char* message;
    };
    const Bad cases[] = {
        // spelled as published; do not correct
        { u"A$B", "Invalid regular expression: $ symbol can not be followed by any chracter" },
        { u"AB'", "Invalid regular expression: escape character at the end of the string" },
        { u"+A", "Invalid regular expression: + symbol cannot start regular expression" },
        { u"[0-9", "Regular expression range is not closed" },
        { u"[a\\", "Invalid regular expression" },
        { u"[]", "Invalid parameters" },
        { u"[c-a]", "beginning of the characters range should not be greater then the end" },
    };
    for (const auto& test : cases) {
        try {
            Geocoding::Regular_expression expression(test.pattern);
            ADD_FAILURE() << test.message;
        } catch (const std::invalid_argument& error) {
            EXPECT_STREQ(error.what(), test.message);
        }
    }
}

} // namespace Regular_expression_test
