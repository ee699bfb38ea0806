/*
 * Checks which UTF-16 units a character set built from a short pattern contains, and which
 * patterns its constructor refuses. A leading "^" negates, "x-y" is a range, and the literal flag
 * turns this syntax off. Valid patterns are probed with units inside and outside the set,
 * malformed ones by their exact exception text.
 */
#include "geocoding/common/Charset.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace Charset_test {

namespace Geocoding = Vexa_runtimecore::Geocoding;

struct Set_case
{
    std::u16string text;
    // When true, "a-c" means the three units a, - and c, so b is not a member.
    bool literal;
    std::u16string members;
    std::u16string others;
};

TEST(Charset, members_of_ranges_negations_and_literal_texts)
{
    const Set_case cases[] = {
        { u"^0-9", false, u"A !/:~\u0416", u"0159" },
        { u"a-c", false, u"abc", u"`d-A" },
        { u"-", false, u"-", u",." },
        { u"a-c", true, u"a-c", u"b" },
        { u"a-cx-z", false, u"abcxyz", u"dw" },
        { u"AZ", false, u"AZ", u"BY" },
        // A leading "-" before more units is a member, not a range.
        { u"-a", false, u"-a", u"`,.b" },
        { u"^-a", false, u"b,.", u"-a" },
        { u"\u0410-\u042F", false, u"\u0410\u0416\u042F", u"\u0430Z" },
    };
    for (const auto& test : cases) {
        const Geocoding::Charset set(test.text, test.literal);
        for (char16_t c : test.members)
            EXPECT_TRUE(set.contains(c)) << int(c);
        for (char16_t c : test.others)
            EXPECT_FALSE(set.contains(c)) << int(c);
    }
    // Every unit below '0' and above '9' belongs to '^0-9'.
    const Geocoding::Charset not_digits(u"^0-9", false);
    // The counter is wider than char16_t, which would wrap to 0 before reaching 0x10000 and loop
    // forever. Steps of 7 still land inside the digits, at 49 ('1') and 56 ('8').
    for (std::uint32_t c = 0; c < 0x10000; c += 7)
        EXPECT_EQ(not_digits.contains(static_cast<char16_t>(c)), c < u'0' || c > u'9');
}

TEST(Charset, malformed_texts_are_refused_with_their_messages)
{
    struct Bad
    {
        std::u16string text;
        bool literal;
        const char* message;
    };
    // spelled as published; do not correct
    const char* const reversed = "beginning of the characters range should not be greater then the end";
    const Bad cases[] = {
        { u"c-a", false, reversed },
        { u"a-", false, reversed }, // the text's end closes the range
        { u"a-c-e", false, "Invalid characters range [a-d-z]" },
        { u"", false, "Invalid parameters" },
        { u"^", false, "Invalid parameters" },
        { u"", true, "Invalid parameters" },
    };
    for (const auto& test : cases) {
        try {
            // A lone "^" leaves nothing to negate and is refused like an empty text, which the
            // literal flag does not make acceptable either.
            Geocoding::Charset set(test.text, test.literal);
            ADD_FAILURE() << test.message;
        } catch (const std::invalid_argument& error) {
            EXPECT_STREQ(error.what(), test.message);
        }
    }
}

} // namespace Charset_test
