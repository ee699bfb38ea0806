/*
 * Runs the text and value methods by name through run_method, with arguments and optional
 * parameters, and checks both results and failures. The tables of cases concentrate on edges:
 * negative and extreme positions, removed units, and values that may be read as numbers or as
 * text. Several checks also fix the kind of the result, because an empty string and an empty
 * Variant are different outcomes.
 */
#include "method_fixture.h"

#include "common/errors/Common_exceptions.h"

#include <gtest/gtest.h>

namespace Vexa_runtimecore::Geocoding::Testing {
namespace text_methods_test {

TEST(Text_methods, noop_and_select_pass_values_through)
{
    EXPECT_TRUE(run_method("NoOp", {}).is_empty());
    EXPECT_EQ(run_method("NoOp", { integer(4), text(u"b") }).to_int(), 4);
    // By default a condition made of blanks counts as empty and selects the last argument; with
    // IgnoreSpaces off the blanks count as content and select the second.
    const Parameters keep_spaces = { { "IgnoreSpaces", boolean(false) } };
    EXPECT_EQ(run_method("Select", { boolean(true), text(u"a"), text(u"b") }).to_wstring(), u"a");
    // A negative number is no more true than zero.
    EXPECT_EQ(run_method("Select", { integer(-5), text(u"a"), text(u"b") }).to_wstring(), u"b");
    EXPECT_EQ(run_method("Select", { integer(0), text(u"a"), text(u"b") }).to_wstring(), u"b");
    EXPECT_EQ(run_method("Select", { text(u"  "), text(u"a"), text(u"b") }).to_wstring(), u"b");
    EXPECT_EQ(run_method("Select", { text(u"  "), text(u"a"), text(u"b") }, keep_spaces).to_wstring(), u"a");
}

TEST(Text_methods, concatenate_joins_texts_of_every_kind)
{
    EXPECT_TRUE(run_method("Concatenate", {}).is_empty());
    EXPECT_EQ(run_method("Concatenate", { text(u"A"), integer(1), boolean(true) }).to_wstring(), u"A1true");
    // An array has no text form to join, so even an empty one throws.
    EXPECT_THROW(run_method("Concatenate", { Variant::make_array({}) }), std::runtime_error);
}

TEST(Text_methods, substring_counts_negative_starts_and_lengths_backwards)
{
    struct Case
    {
        std::int32_t start;
        std::int32_t length;
        const char16_t* expected;
    };
    // A negative start has the text length added, and a negative length moves the start back by
    // its size less one. A start that still lies before the text is raised to 0 without shortening
    // the length. So 1, -3 gives 1 - 2 = -1, raised to 0, then three units: ABC. And -1, -2 gives
    // 4 - 1 = 3, then two units: DE.
    const std::vector<Case> cases = {
        { 1, 3, u"BCD" },
        { -1, -2, u"DE" },
        { 3, 10, u"DE" },
        { 7, 2, u"" },
        { 1, -3, u"ABC" },
        { 0, 0, u"" },
        { -6, 2, u"AB" },
        { 2147483647, 2147483647, u"" },
        // The extreme lengths turn over without overflow and clamp to the text.
        { -2147483647 - 1, -2147483647 - 1, u"ABCDE" },
        { 2, -2147483647 - 1, u"ABCDE" },
    };
    for (const auto& c : cases) {
        const Variant result = run_method("Substring", { text(u"ABCDE"), integer(c.start), integer(c.length) });
        // A range outside the text still gives a string, an empty one, and not an empty Variant.
        ASSERT_EQ(result.kind(), Variant_kind::String);
        EXPECT_EQ(result.to_wstring(), c.expected) << c.start << ", " << c.length;
    }
    EXPECT_THROW(run_method("Substring", { text(u"ABCDE"), integer(1) }), Common::Internal_error_exception);
}

TEST(Text_methods, translate_maps_removes_and_keeps)
{
    const Parameters abc_to_xy = { { "Translate::From", text(u"abc") }, { "Translate::To", text(u"xy") } };
    // a becomes x and b becomes y; c has no partner in the shorter To text and is removed.
    EXPECT_EQ(run_method("Translate", { text(u"aabbcc") }, abc_to_xy).to_wstring(), u"xxyy");
    EXPECT_EQ(run_method("Translate", { text(u"aabbcc") }).to_wstring(), u"aabbcc");
    // The call's own table replaces the configured one.
    EXPECT_EQ(run_method("Translate", { text(u"abc"), text(u"c"), text(u"Z") }, abc_to_xy).to_wstring(), u"abZ");
    // A unit mapped to 0xFFFF keeps itself; one given twice takes its last mapping.
    EXPECT_EQ(
        run_method("Translate", { text(u"a\u0101b"), text(u"\u0101ba"), text(u"\uFFFFqr") }).to_wstring(), u"r\u0101q");
    // A 0xFFFF in the text itself is kept, while the unit paired with nothing is dropped.
    EXPECT_EQ(run_method("Translate", { text(u"\uFFFF!"), text(u"!"), text(u"") }).to_wstring(), u"\uFFFF");
    EXPECT_THROW(run_method("Translate", {}), Common::Internal_error_exception);
    EXPECT_THROW(run_method("Translate", { text(u"a"), text(u"b") }), Common::Internal_error_exception);
}

TEST(Text_methods, compare_is_numeric_when_both_sides_read_as_numbers)
{
    const Parameters as_text = { { "AsText", boolean(true) } };
    const Parameters without_case = { { "CaseSensitive", boolean(false) } };
    struct Case
    {
        Variant left;
        const char16_t* op;
        Variant right;
        Parameters parameters;
        bool expected;
    };
    // As numbers 10 is not below 9, but as text "10" sorts before "9". An empty value reads as 0,
    // and blanks around a number are accepted. NaN is expected to be greater than 1, which a plain
    // comparison of doubles would deny. Text is ordered by code unit, so U+00E9 comes after z.
    const std::vector<Case> cases = {
        { integer(10), u"<", text(u"9"), {}, false },
        { integer(10), u"<", text(u"9"), as_text, true },
        { text(u"abc"), u"=", text(u"ABC"), {}, false },
        { text(u"abc"), u"=", text(u"ABC"), without_case, true },
        { Variant(), u"<", text(u"abc"), {}, true }, // "0" before "abc"
        { Variant(), u"=", integer(0), {}, true },
        { text(u" 2.5 "), u">=", integer(2), {}, true },
        { integer(-2147483647 - 1), u"<", integer(1), {}, true },
        { Variant(std::numeric_limits<double>::quiet_NaN()), u">", integer(1), {}, true },
        { text(u"ab"), u"<=", text(u"abc"), {}, true },
        { text(u"\u00E9"), u">", text(u"z"), {}, true },
    };
    for (const auto& c : cases) {
        const Variant result = run_method("Compare", { c.left, text(c.op), c.right }, c.parameters);
        ASSERT_EQ(result.kind(), Variant_kind::Bool);
        EXPECT_EQ(result.to_bool(), c.expected)
            << c.left.to_utf8() << ' ' << Variant(std::u16string(c.op)).to_utf8() << ' ' << c.right.to_utf8();
    }
    // The operator has to match exactly: a doubled sign, a leading blank and an empty text are
    // refused.
    for (const char16_t* op : { u"!=", u"==", u" =", u"" })
        EXPECT_THROW(run_method("Compare", { integer(1), text(op), integer(1) }), Common::Internal_error_exception);
    EXPECT_THROW(run_method("Compare", { integer(1), text(u"=") }), Common::Internal_error_exception);
}

} // namespace text_methods_test
} // namespace Vexa_runtimecore::Geocoding::Testing
