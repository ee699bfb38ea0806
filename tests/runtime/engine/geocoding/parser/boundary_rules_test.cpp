/*
 * Checks how the parser's text buffer and its boundary tests work together when a symbol is
 * matched in place. Parse_text keeps a zero unit on either side of the text, so looking one unit
 * back or ahead stays inside the buffer. The left check may move the position past separators, the
 * right check only looks at what follows, and match_literal takes a mode for each side.
 */
#include "geocoding/common/Charset.h"
#include "geocoding/common/Regular_expression.h"
#include "geocoding/configuration/Symbol.h"
#include "geocoding/parser/Parse_text.h"
#include "geocoding/parser/boundary_rules.h"

#include <gtest/gtest.h>

namespace Vexa_runtimecore::Geocoding::Testing {
namespace boundary_rules_test {

TEST(Parse_text, a_guard_before_the_text_and_a_zero_after_it)
{
    Parse_text text;
    EXPECT_EQ(text.length(), 0u);
    EXPECT_EQ(*text.begin(), 0);
    text.assign(u"12 MAIN");
    EXPECT_EQ(text.begin()[-1], 0); // the guard
    EXPECT_EQ(std::u16string(text.begin(), text.end()), u"12 MAIN");
    EXPECT_EQ(*text.end(), 0);
    // Seven units of text plus the guard make 8; the closing zero is not counted.
    EXPECT_EQ(text.buffer().exact.size(), 8u); // the guard has one too
    EXPECT_EQ(text.offset_of(text.begin() + 3), 3u);
    text.clear();
    EXPECT_EQ(text.begin(), text.end());
}

TEST(boundary_rules, left_modes_test_the_position_and_skip_separators)
{
    const Charset comma(u",", true);
    struct Case
    {
        const char16_t* text; // '|' marks the position
        std::uint8_t mode;
        std::uint8_t remembered;
        bool passes;
        std::size_t moved;
    };
    // Mode 0 wants a non-separator at the position, 1 wants a separator before or at it and skips
    // those ahead, and 2 skips separators if there are some. Mode 3 depends on the remembered
    // value: 0 refuses the blank, 2 and 3 skip it. In "12| , MAIN" blank, comma and blank are
    // skipped, which gives 3.
    const std::vector<Case> cases {
        { u"12|MAIN", 0, 0, true, 0 },
        { u"12| MAIN", 0, 0, false, 0 },
        { u"12|,MAIN", 0, 0, false, 0 }, // the class counts as a separator
        { u"12|", 0, 0, false, 0 }, // the end too
        { u"12|MAIN", 1, 0, false, 0 },
        { u"12 |MAIN", 1, 0, true, 0 }, // the unit before is a separator
        { u"|MAIN", 1, 0, true, 0 }, // the guard before the text
        { u"12| , MAIN", 1, 0, true, 3 },
        { u"12| , MAIN", 2, 0, true, 3 },
        { u"12|MAIN", 2, 0, true, 0 },
        { u"12| MAIN", 3, 0, false, 0 }, // remembered 0
        { u"12| MAIN", 3, 2, true, 1 },
        { u"12| MAIN", 3, 3, true, 1 },
        { u"12| MAIN", 7, 0, true, 0 },
    };
    for (const Case& c : cases) {
        std::u16string marked(c.text);
        const std::size_t bar = marked.find(u'|');
        Parse_text text;
        // The bar is found before it is erased, so its index is now that of the unit that followed
        // it.
        text.assign(marked.erase(bar, 1));
        const char16_t* position = text.begin() + bar;
        EXPECT_EQ(check_left_boundary(position, c.mode, c.remembered, &comma), c.passes)
            << std::string(marked.begin(), marked.end()) << " mode " << int(c.mode);
        EXPECT_EQ(position - (text.begin() + bar), std::ptrdiff_t(c.moved)) << int(c.mode);
    }
}

TEST(boundary_rules, right_modes_test_the_unit_after_the_match)
{
    struct Case
    {
        const char16_t* after;
        std::uint8_t mode;
        bool passes;
    };
    // Even without a separator class, the blank and the no-break space separate. Mode 0 refuses
    // the end of the text, while mode 1 accepts it.
    for (const Case& c : { Case { u"A", 0, true }, Case { u" A", 0, false }, Case { u"", 0, false },
             Case { u" A", 1, true }, Case { u"", 1, true }, Case { u"A", 1, false }, Case { u"\u00a0A", 1, true },
             Case { u"A", 2, true }, Case { u" ", 3, true } })
        EXPECT_EQ(check_right_boundary(c.after, c.mode, nullptr), c.passes) << int(c.mode);
}

Symbol literal(std::u16string text)
{
    Symbol symbol;
    symbol.kind = Symbol::literal;
    symbol.literal_text = std::move(text);
    return symbol;
}

TEST(boundary_rules, literals_match_in_either_case_and_the_terminator_only_at_the_end)
{
    Parse_text text;
    text.assign(u"  straße  nord");
    const char16_t* position = text.begin();
    std::uint8_t remembered = 3;
    // Upper-casing goes unit by unit: ß stays ß.
    ASSERT_TRUE(match_literal(literal(u"STRAßE"), position, 2, 1, remembered, nullptr));
    // Two skipped blanks plus the six units of straße give 8; the blank that satisfies right mode
    // 1 is not consumed.
    EXPECT_EQ(text.offset_of(position), 8u);
    // A successful match replaces the remembered 3 with its own right mode.
    EXPECT_EQ(remembered, 1);
    const Symbol terminator = literal(std::u16string(1, end_of_text_literal));
    EXPECT_FALSE(match_literal(terminator, position, 0, 3, remembered, nullptr)); // "nord" follows
    const char16_t* before = position;
    EXPECT_FALSE(match_literal(literal(u"NORDEN"), position, 2, 3, remembered, nullptr));
    EXPECT_EQ(position, before); // a failed match leaves the position
    EXPECT_FALSE(match_literal(literal(u"NO"), position, 2, 1, remembered, nullptr)); // "RD" follows
    ASSERT_TRUE(match_literal(literal(u"NORD"), position, 2, 1, remembered, nullptr));
    // Only blanks remain: the terminator matches after skipping them, consuming nothing.
    ASSERT_TRUE(match_literal(terminator, position, 2, 3, remembered, nullptr));
    // NORD ended at offset 14, the text's length, so the terminator leaves the position there.
    EXPECT_EQ(position, text.end());
    EXPECT_EQ(remembered, 3);

    // A regular expression takes the literal's place.
    Symbol digits = literal(u"unused");
    digits.expression = std::make_unique<Regular_expression>(u"[0-9]+");
    text.assign(u"1234A");
    // The pointer referred to the previous text, so it is taken afresh after assign.
    position = text.begin();
    EXPECT_FALSE(match_literal(digits, position, 2, 1, remembered, nullptr)); // "A" is no separator
    ASSERT_TRUE(match_literal(digits, position, 2, 0, remembered, nullptr));
    EXPECT_EQ(text.offset_of(position), 4u);
}

} // namespace boundary_rules_test
} // namespace Vexa_runtimecore::Geocoding::Testing
