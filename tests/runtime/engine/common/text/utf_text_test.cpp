#include "common/text/utf_text.h"

#include "support/comma_locale.h"

#include <gtest/gtest.h>

#include <string>

namespace utf_text_test {

namespace Common = Vexa_runtimecore::Common;

void check_utf16()
{
    struct Case
    {
        std::u16string units;
        std::size_t converted;
        std::string utf8;
    };
    const Case cases[] = {
        { u"\xD83D\xDE00", 2, "\xF0\x9F\x98\x80" },
        { std::u16string(1, char16_t(0xDE00)), 0, "" }, // lone low surrogate
        { std::u16string(1, char16_t(0xD83D)), 0, "" }, // high surrogate at the end
        { std::u16string { 0xD83D, 0x0041 }, 1, "" }, // high surrogate without its pair
        { std::u16string { 0x0041, 0x0000, 0x0042 }, 1, "A" }, // U+0000 ends the text
        { u"a\u00E9\u20AC", 3, "a\xC3\xA9\xE2\x82\xAC" },
        { u"", 0, "" },
    };
    for (const Case& c : cases) {
        std::string out = ">";
        EXPECT_EQ(Common::append_utf16_as_utf8(c.units, out), c.converted);
        EXPECT_EQ(out, ">" + c.utf8);
        std::string replaced = "old";
        Common::utf16_to_utf8(c.units, replaced);
        EXPECT_EQ(replaced, c.utf8);
    }

    struct Code_point
    {
        std::uint32_t value;
        std::string utf8;
    };
    const Code_point code_points[] = {
        { 0x41, "A" },
        { 0x7FF, "\xDF\xBF" },
        { 0x800, "\xE0\xA0\x80" },
        { 0xD800, "\xED\xA0\x80" }, // surrogates are encoded like any code point
        { 0xFFFF, "\xEF\xBF\xBF" },
        { 0x10FFFF, "\xF4\x8F\xBF\xBF" },
    };
    for (const Code_point& c : code_points) {
        std::string out;
        EXPECT_TRUE(Common::append_utf8_code_point(c.value, out));
        EXPECT_EQ(out, c.utf8) << c.value;
    }
    std::string unchanged = "keep";
    EXPECT_FALSE(Common::append_utf8_code_point(0x110000, unchanged));
    EXPECT_EQ(unchanged, "keep");
}

void check_wide()
{
    std::string out = "old";
    Common::wide_to_utf8(std::u16string_view(u"a\u00E9\xD83D\xDE00"), out);
    EXPECT_EQ(out, "a\xC3\xA9\xF0\x9F\x98\x80");
    Common::wide_to_utf8(std::wstring(L"a\u00E9\U0001F600"), out);
    EXPECT_EQ(out, "a\xC3\xA9\xF0\x9F\x98\x80");
    // A unit that does not convert becomes U+FFFD; the rest is kept.
    Common::wide_to_utf8(std::u16string { 0x0041, 0xDE00, 0x0042 }, out);
    EXPECT_EQ(out,
        "A\xEF\xBF\xBD"
        "B");
}

void check_utf8_to_utf16()
{
    EXPECT_EQ(Common::utf8_to_utf16("a\xC3\xA9\xF0\x9F\x98\x80"), std::u16string(u"a\u00E9\xD83D\xDE00"));
    EXPECT_EQ(Common::utf8_to_utf16(""), std::u16string());
    // A byte that does not decode becomes U+FFFD.
    EXPECT_EQ(Common::utf8_to_utf16("A\xFF" "B"), std::u16string(u"A\uFFFDB"));
}

void check_dropping()
{
    struct Case
    {
        std::u16string wide;
        std::string utf8;
    };
    const Case cases[] = {
        { u"a\u00E9\xD83D\xDE00", "a\xC3\xA9\xF0\x9F\x98\x80" },
        { std::u16string { 0x0041, 0xDE00, 0x0042 }, "AB" }, // lone low surrogate
        { std::u16string { 0x0041, 0xD83D }, "A" }, // high surrogate at the end
        { std::u16string { 0xD83D, 0xD83D, 0xDE00 }, "\xF0\x9F\x98\x80" }, // the pair after an unpaired one
        { std::u16string { 0x0041, 0x0000, 0x0042 }, std::string("A\0B", 3) }, // U+0000 is text here
    };
    for (const Case& c : cases) {
        std::string out = "old";
        Common::wide_to_utf8_dropping(c.wide, out);
        EXPECT_EQ(out, c.utf8);
    }
    // The locator data's texts drop a broken pair's high surrogate with the unit after it.
    const Case both_units[] = {
        { u"a\xD83D\xDE00", "a\xF0\x9F\x98\x80" },
        { std::u16string { 0x0041, 0xDE00, 0x0042 }, "AB" },
        { std::u16string { 0x0041, 0xD83D }, "A" },
        { std::u16string { 0xD83D, 0x0042, 0x0043 }, "C" },
        { std::u16string { 0xD83D, 0xD83D, 0xDE00 }, "" }, // the second high goes, then a lone low
    };
    for (const Case& c : both_units) {
        std::string out = "old";
        Common::wide_to_utf8_dropping(c.wide, out, Common::Broken_pair::drop_both_units);
        EXPECT_EQ(out, c.utf8);
    }
}

void check_utf8_to_wide()
{
    struct Case
    {
        std::string utf8;
        std::u16string wide;
    };
    const Case cases[] = {
        { "Stra\xC3\x9F"
          "e",
            u"Stra\u00DFe" },
        { "\xC5\x8C"
          "d\xC5\x8Dri",
            u"\u014Cd\u014Dri" },
        { "\xF0\x9F\x98\x80", u"\xD83D\xDE00" },
        { "a\x80"
          "b",
            u"ab" }, // stray continuation byte
        { "a\xC3", u"a" }, // truncated at the end
        { "a\xE2\x82"
          "b",
            u"ab" }, // truncated before a plain byte, which is kept
        { "\xC0\xAF", u"" }, // overlong slash
        { "\xE0\x80\xAF", u"" }, // overlong three-byte form
        { "\xED\xA0\x80", u"" }, // encoded surrogate
        { "\xF4\x90\x80\x80", u"" }, // above U+10FFFF
        { "\xFF"
          "z",
            u"z" },
        { std::string("a\0b", 3), std::u16string(u"a\0b", 3) },
    };
    for (const Case& c : cases) {
        std::u16string out = u"old";
        Common::utf8_to_wide(c.utf8, out);
        EXPECT_EQ(out, c.wide);
        EXPECT_EQ(Common::utf8_to_wide(c.utf8), c.wide);
    }
}

void check_all()
{
    check_utf16();
    check_wide();
    check_utf8_to_utf16();
    check_dropping();
    check_utf8_to_wide();
}

TEST(Utf_text, conversions)
{
    check_all();
}

TEST(Utf_text, conversions_under_a_switching_comma_locale)
{
    run_under_switching_comma_locale(check_all);
}

} // namespace utf_text_test
