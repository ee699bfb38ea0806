/*
 * Table-driven tests pin down how a house-number text is split into groups, a fraction and a
 * suffix letter, and how two such numbers are compared as the ends of a range. The parser changes
 * its text in place, so the tests hand it a fresh copy and can then check both the parsed number
 * and the rewritten text. describe() flattens a parsed number into one string, which lets a table
 * row state the whole expected structure. The range tests feed parsed numbers to
 * compare_range_ends and raw texts to split_house_range.
 */
#include "geocoding/methods/house_number_text.h"

#include "geocoding/common/Variant.h"

#include <gtest/gtest.h>

namespace Vexa_runtimecore::Geocoding {
namespace house_number_text_test {

// Groups as "text:kind" joined by "|", then "/num/den" and the suffix when present.
std::string describe(const House_number& number)
{
    std::string out;
    for (const auto& group : number.groups)
        out += (out.empty() ? "" : "|") + Variant(group.text).to_utf8() + ":" + std::to_string(group.kind);
    // Either part being nonzero is enough to print, so a numerator without a denominator stays
    // visible: "12 5" shows as "12 :2 5/0".
    if (number.fraction_numerator != 0 || number.fraction_denominator != 0)
        out += " " + std::to_string(number.fraction_numerator) + "/" + std::to_string(number.fraction_denominator);
    if (number.suffix_letter != 0)
        out += " " + Variant(std::u16string(1, number.suffix_letter)).to_utf8();
    return out;
}

// In the expected strings kind 2 marks digits, 1 letters and 0 separators. A blank after a number
// stays in its group, as in "12 :2". A slash is read by what precedes it: "5/8" alone is a
// fraction with no groups, "12/3" is three groups, and "12 1/2B" is a group, a fraction and a
// suffix letter.
TEST(House_number_text, parses_groups_fractions_and_suffixes)
{
    struct Case
    {
        const char16_t* text;
        bool parses;
        const char* groups;
        // A null pointer here means that the rewritten text is not checked for the row. Rows that
        // must fail to parse also leave groups unread.
        const char16_t* text_after;
    };
    const std::vector<Case> cases = {
        { u"  12a  ", true, "12:2|A:1", u"  12A" },
        { u"12--3", false, "", nullptr },
        { u"1.2.3", false, "", nullptr },
        { u"12/3", true, "12:2|/:0|3:2", nullptr },
        { u"5/8", true, " 5/8", nullptr },
        { u"12 1/2B", true, "12 :2 1/2 B", nullptr },
        { u"12 1/2BC", false, "", nullptr },
        { u"12 5", true, "12 :2 5/0", nullptr },
        { u"12,5", false, "", nullptr },
        { u"12_", true, "12:2|_:1", nullptr },
        { u"12 A", true, "12 :2|A:1", nullptr },
        { u"12-14", true, "12:2|-:0|14:2", nullptr },
        { u"12\u00BD", true, "12:2 1/2", nullptr },
        { u"-5", true, "05:2", u"05" },
        { u"\uFF11\uFF12", true, "\xEF\xBC\x91\xEF\xBC\x92:2", nullptr },
        { u"1234567890", false, "", nullptr },
        { u"123456789", true, "123456789:2", nullptr },
        { u"12 1/1234567890", false, "", nullptr },
        { u"", true, "", nullptr },
        { u" \t ", true, "", u"" },
    };
    for (const auto& c : cases) {
        std::u16string text = c.text;
        House_number number;
        const bool parsed = parse_house_number(text, number);
        EXPECT_EQ(parsed, c.parses) << Variant(std::u16string(c.text)).to_utf8();
        // After a refused parse the contents of number are not compared.
        if (parsed) {
            EXPECT_EQ(describe(number), c.groups) << Variant(std::u16string(c.text)).to_utf8();
        }
        if (c.text_after) {
            EXPECT_EQ(text, c.text_after);
        }
    }
}

// Each fraction character follows the digit 7, so it is read as the tail of a number and has to
// yield its numerator and denominator.
TEST(House_number_text, vulgar_fractions_and_unicode_digits)
{
    const std::pair<char16_t, std::pair<int, int>> fractions[] = { { 0xBC, { 1, 4 } }, { 0xBD, { 1, 2 } },
        { 0xBE, { 3, 4 } }, { 0x2153, { 1, 3 } }, { 0x2154, { 2, 3 } }, { 0x2155, { 1, 5 } }, { 0x2156, { 2, 5 } },
        { 0x2157, { 3, 5 } }, { 0x2158, { 4, 5 } }, { 0x2159, { 1, 6 } }, { 0x215A, { 5, 6 } }, { 0x215B, { 1, 8 } },
        { 0x215C, { 3, 8 } }, { 0x215D, { 5, 8 } }, { 0x215E, { 7, 8 } } };
    for (const auto& [character, value] : fractions) {
        std::u16string text = u"7";
        text += character;
        House_number number;
        ASSERT_TRUE(parse_house_number(text, number));
        EXPECT_EQ(number.fraction_numerator, static_cast<std::uint32_t>(value.first)) << int(character);
        EXPECT_EQ(number.fraction_denominator, static_cast<std::uint32_t>(value.second)) << int(character);
    }
    // Full-width digits have their values; other decimal digits count as 0.
    const std::pair<const char16_t*, std::uint32_t> digits[]
        = { { u"\uFF14\uFF12", 42 }, { u"4\u0662", 40 }, { u"\u0967\u0968", 0 } };
    for (const auto& [text, value] : digits) {
        std::u16string copy = text;
        House_number number;
        ASSERT_TRUE(parse_house_number(copy, number));
        // Digits of different scripts stay together in one group: "4" followed by U+0662 gives 4 *
        // 10 + 0 = 40.
        ASSERT_EQ(number.groups.size(), 1u);
        EXPECT_EQ(number.groups[0].kind, House_number_group::digits);
        EXPECT_EQ(group_value(number.groups[0]), value);
    }
}

// Each row gives the two ends, the parity rule and the penalty, then the expected verdict, k and
// m. "12" against "12-3" appears twice to show that the penalty moves m, from 1/3 at -1 to 0.5 at
// 0.25, while k stays 1.
TEST(House_number_text, range_ends_and_range_splits)
{
    struct Case
    {
        const char16_t* from;
        const char16_t* to;
        std::int32_t parity;
        double penalty;
        bool agrees;
        std::int32_t k;
        double m;
    };
    const std::vector<Case> cases = {
        { u"100", u"198", parity_odd, -1, false, 0, 5.0 / 6 },
        { u"100", u"198", parity_even, -1, true, 1, 1.0 },
        { u"12", u"12-3", parity_default, -1, true, 1, 1.0 / 3 },
        { u"12", u"12-3", parity_default, 0.25, true, 1, 0.5 },
        { u"1-5", u"3-9", parity_both, -1, true, 3, 1.0 },
        { u"1-5", u"3-9", parity_default, -1, false, 2, 7.0 / 8 },
        { u"12A", u"12F", parity_even, -1, false, 0, 5.0 / 7 },
        { u"12A", u"12F", parity_default, -1, true, 2, 1.0 },
    };
    for (const auto& c : cases) {
        std::u16string from_text = c.from;
        std::u16string to_text = c.to;
        House_number from;
        House_number to;
        ASSERT_TRUE(parse_house_number(from_text, from));
        ASSERT_TRUE(parse_house_number(to_text, to));
        // No row expects -1, so an output that the comparison fails to write is caught.
        std::int32_t k = -1;
        double m = -1;
        EXPECT_EQ(compare_range_ends(from, to, c.parity, c.penalty, k, m), c.agrees)
            << Variant(std::u16string(c.from)).to_utf8() << " " << Variant(std::u16string(c.to)).to_utf8();
        EXPECT_EQ(k, c.k);
        EXPECT_DOUBLE_EQ(m, c.m);
    }

    std::uint32_t low = 0;
    std::uint32_t high = 0;
    std::u16string prefix;
    std::u16string suffix;
    std::int32_t kind = 0;
    // The common start "N" becomes the prefix and the differing numbers become the bounds, with
    // kind 2 for digits.
    ASSERT_TRUE(split_house_range(u"N100", u"N198", low, high, prefix, suffix, kind));
    EXPECT_EQ(prefix, u"N");
    EXPECT_EQ(std::make_pair(low, high), std::make_pair(100u, 198u));
    EXPECT_EQ(kind, 2);
    // When the numbers are equal and the letters differ, the number is the prefix and the bounds
    // are character codes: A is 65 and F is 70.
    ASSERT_TRUE(split_house_range(u"100A", u"100F", low, high, prefix, suffix, kind));
    EXPECT_EQ(prefix, u"100");
    EXPECT_EQ(std::make_pair(low, high), std::make_pair(65u, 70u));
    EXPECT_EQ(kind, 1);
    // A range with zero at both ends is refused, however the zeros are written.
    EXPECT_FALSE(split_house_range(u"0", u"00", low, high, prefix, suffix, kind));
    // One end that does not parse is enough to refuse the split; "1--" has the doubled separator
    // that also fails in "12--3".
    EXPECT_FALSE(split_house_range(u"1--", u"5", low, high, prefix, suffix, kind));
}

} // namespace house_number_text_test
} // namespace Vexa_runtimecore::Geocoding
