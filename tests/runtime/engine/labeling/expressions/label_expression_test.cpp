// Label expressions: texts of features, invalid texts, label text wrapping,
// hostile texts and number literals under a comma locale.

#include "labeling/expressions/Label_expression_.h"
#include "labeling/expressions/wrap_label_text.h"

#include "support/comma_locale.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <string>

namespace label_expression_test {

using Vexa_runtimecore::Labeling::Attribute_map;
using Vexa_runtimecore::Labeling::Label_expression_;
using Vexa_runtimecore::Labeling::wrap_label_text;
using Vexa_runtimecore::Map_renderer::Variant;

// Checks label expressions from text to result: set_text parses, evaluate computes against a
// feature's attributes, and the string value is what the label shows. An expression that fails to
// parse reports itself as empty or invalid and evaluates to the empty text, whereas bad attribute
// data can make evaluate throw. The helper here takes a new expression for each call, so no parsed
// state passes from one case to the next. The later tests bound the time for very long texts,
// repeat number handling under a comma locale and check wrap_label_text, which works on plain
// strings without an expression.
std::string label_of(const std::string& text, const Attribute_map& attributes)
{
    Label_expression_ expression;
    expression.set_text(text);
    return expression.evaluate(attributes).string_value();
}

TEST(Label_expression, evaluates_the_texts_of_features)
{
    // Some results are easy to misread. A leading minus covers the whole sum after it, so "-2 + 3"
    // is -(2 + 3) = -5, and parentheses confine it. Of two fields without an operator between
    // them, the first is the result. ROUND pads a double to "7.00" but leaves the 32-bit integer 7
    // as "7", and a 16-bit one gives the empty text. 2.25 is exact in binary, and the tie goes to
    // the even digit: "2.2".
    const struct
    {
        const char* expression;
        Attribute_map attributes;
        const char* text;
    } cases[] = {
        { "[NAME]", { { "NAME", Variant("Main St") } }, "Main St" },
        { "[NAME]", {}, "" },
        { "[ NAME ]", { { "NAME", Variant("Main St") } }, "Main St" },
        // A lone field gives its value's label text, numbers as the stack gives them.
        { "[RANK]", { { "RANK", Variant(3.0) } }, "3" },
        { "[RANK]", { { "RANK", Variant(2.5) } }, "2.500000" },
        { "[RANK]", { { "RANK", Variant(std::int64_t(-9)) } }, "-9" },
        { "[A] + [B]", { { "A", Variant(std::int32_t(2)) }, { "B", Variant(std::int32_t(3)) } }, "5" },
        { "[A] / [B]", { { "A", Variant(std::int32_t(1)) }, { "B", Variant(std::int32_t(4)) } }, "0.250000" },
        { "[A] * 2 - 1", { { "A", Variant("2.5") } }, "4" },
        { "\"Pop: \" CONCAT [POP]", { { "POP", Variant(1200.0) } }, "Pop: 1200" },
        { "UCASE([NAME])", { { "NAME", Variant("Main St") } }, "MAIN ST" },
        { "LCASE([CODE])", { { "CODE", Variant("ABC") } }, "abc" },
        // Only ASCII letters change: "straße" and "ÉCOLE" keep their UTF-8 bytes.
        { "UCASE([NAME])",
            { { "NAME",
                Variant("stra\xc3\x9f"
                        "e") } },
            "STRA\xc3\x9f"
            "E" },
        { "LCASE([NAME])",
            { { "NAME",
                Variant("\xc3\x89"
                        "COLE") } },
            "\xc3\x89"
            "cole" },
        { "UCASE([FLAG])", { { "FLAG", Variant(true) } }, "TRUE" },
        { "[NAME] CONCAT NEWLINE CONCAT [TYPE]", { { "NAME", Variant("Oak") }, { "TYPE", Variant("Ave") } },
            "Oak\nAve" },
        { "ROUND([AREA], 2)", { { "AREA", Variant(12.3456) } }, "12.35" },
        { "ROUND([AREA], 2)", { { "AREA", Variant(7.0) } }, "7.00" },
        { "ROUND([AREA], 2)", { { "AREA", Variant(std::int32_t(7)) } }, "7" },
        { "ROUND([AREA], 2)", { { "AREA", Variant(std::int16_t(7)) } }, "" },
        { "ROUND([AREA], 2)", { { "AREA", Variant(std::int64_t(-9)) } }, "-9" },
        { "ROUND([AREA], 1)", { { "AREA", Variant("2.25") } }, "2.2" },
        // Digit counts from data are clamped to 0..20.
        { "ROUND([AREA], [D])", { { "AREA", Variant(1.5) }, { "D", Variant(std::int32_t(-3)) } }, "2" },
        { "ROUND([AREA], [D])", { { "AREA", Variant(0.5) }, { "D", Variant(std::int32_t(1000000000)) } },
            "0.50000000000000000000" },
        { "-2 + 3", {}, "-5" },
        { "(-2) + 3", {}, "1" },
        { "( 1 + 2 ) * 3", {}, "9" },
        { "1.5 * 2", {}, "3" },
        { "[A] [B]", { { "A", Variant("a") }, { "B", Variant("b") } }, "a" },
        { "5000000000", {}, "5000000000.000000" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(label_of(c.expression, c.attributes), c.text) << c.expression;
}

TEST(Label_expression, lists_the_fields_it_reads)
{
    Label_expression_ expression;
    expression.set_text("[B] CONCAT [ A ] CONCAT UCASE([B])");
    // "[B]" occurs twice but is listed once, and "[ A ]" is stored without its blanks.
    EXPECT_EQ(expression.fields(), (std::set<std::string> { "A", "B" }));
    EXPECT_TRUE(expression.uses_field("A"));
    // The blanks are trimmed when the expression is parsed, not from the name asked for here.
    EXPECT_FALSE(expression.uses_field(" A "));
    EXPECT_TRUE(expression.has_text("[B] CONCAT [ A ] CONCAT UCASE([B])"));
    EXPECT_FALSE(expression.is_empty_or_invalid());
    // A new text replaces the old one along with its fields. The empty text shares its answer with
    // invalid ones, so a caller can't tell the two apart by it.
    expression.set_text("");
    EXPECT_TRUE(expression.is_empty_or_invalid());
    EXPECT_TRUE(expression.fields().empty());
    EXPECT_EQ(expression.evaluate({}).string_value(), "");
}

TEST(Label_expression, invalid_texts_give_the_empty_text)
{
    // The fields have values, so an empty result below comes from the failed parse and not from a
    // missing attribute.
    const Attribute_map attributes { { "NAME", Variant("Main St") }, { "A", Variant(1.0) } };
    const char* const texts[] = {
        "ucase([NAME])", // 5: keywords are case-sensitive
        "[NAME", // 3
        "\"Main", // 2
        "ROUND([A] 2)", // 4
        "ROUND [A]", // 0
        "ROUND([A], 2", // 1
        ";", // 5
        "[A] +", // 3
        "UCASE([NAME]", // 1
        "(1 + 2", // 1
    };
    for (const char* text : texts) {
        Label_expression_ expression;
        // set_text does not throw on a malformed text; the failure has to be asked for afterwards.
        expression.set_text(text);
        EXPECT_TRUE(expression.is_empty_or_invalid()) << text;
        EXPECT_EQ(expression.evaluate(attributes).string_value(), "") << text;
    }
}

TEST(Label_expression, arithmetic_on_a_text_that_is_no_number_throws)
{
    Label_expression_ expression;
    expression.set_text("[A] + 1");
    // The text itself parses, and the exception comes from evaluate when "abc" is needed as a
    // number. Callers have to expect it for each feature, not just once when the expression is
    // set.
    EXPECT_THROW(expression.evaluate({ { "A", Variant("abc") } }), std::invalid_argument);
    // A missing field is the empty text: NaN, not an error.
    EXPECT_EQ(expression.evaluate({}).string_value(), "nan");
}

// Texts from services: deep nesting fails as a missing parenthesis would,
// long literals and keyword runs parse in linear time.
TEST(Label_expression, hostile_texts_fail_or_parse_in_bounded_time)
{
    // One clock runs over all the texts of this test, and the limit at its end is for their sum.
    const auto start = std::chrono::steady_clock::now();
    Label_expression_ expression;
    expression.set_text(std::string(100000, '(') + "1" + std::string(100000, ')'));
    EXPECT_TRUE(expression.is_empty_or_invalid());
    // Signs nest as parentheses do, so a long run of them has to be refused too, before the
    // recursion uses up the stack.
    expression.set_text(std::string(100000, '-') + "1");
    EXPECT_TRUE(expression.is_empty_or_invalid());
    // 256 levels must still parse; a lower nesting limit would break this line.
    expression.set_text(std::string(256, '(') + "7" + std::string(256, ')'));
    EXPECT_EQ(expression.evaluate({}).string_value(), "7");

    const std::string literal(1000000, 'x');
    expression.set_text("\"" + literal + "\" CONCAT \"!\"");
    EXPECT_EQ(expression.evaluate({}).string_value(), literal + "!");
    // Too large for a double, so the literal overflows to infinity and is not a parse error.
    expression.set_text(std::string(1000000, '9'));
    EXPECT_EQ(expression.evaluate({}).string_value(), "inf");

    std::string keywords;
    for (int i = 0; i < 20000; ++i)
        keywords += "UCASE(";
    expression.set_text(keywords + "1");
    EXPECT_TRUE(expression.is_empty_or_invalid());
    std::string concat = "1";
    // A chain of operators is no nesting: 50000 of them pass although that many parentheses would
    // not. Each NEWLINE adds one character to the leading "1", hence the size of 50001.
    for (int i = 0; i < 50000; ++i)
        concat += " CONCAT NEWLINE";
    expression.set_text(concat);
    EXPECT_EQ(expression.evaluate({}).string_value().size(), 50001u);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
}

// Reading and printing both depend on the point. With a comma as decimal sign, strtod would stop
// after the 1 of "1.5" and the sum would be 2, while printf would write "2,500000". A text
// attribute such as "1.25" is converted while evaluating, so it is covered as well.
void number_literals_read_in_the_c_locale()
{
    EXPECT_EQ(label_of("1.5 + 1", {}), "2.500000");
    EXPECT_EQ(label_of("[A] / [B]", { { "A", Variant(1.0) }, { "B", Variant(4.0) } }), "0.250000");
    EXPECT_EQ(label_of("[A] * 2", { { "A", Variant("1.25") } }), "2.500000");
    EXPECT_EQ(label_of("ROUND([A], 2)", { { "A", Variant(12.3456) } }), "12.35");
}

TEST(Label_expression, numbers_ignore_a_comma_locale)
{
    std::string why_not;
    // A machine that can't provide the locale skips the test with the reason instead of failing
    // it.
    if (!make_comma_locale(why_not))
        GTEST_SKIP() << why_not;
    run_under_switching_comma_locale(number_literals_read_in_the_c_locale);
}

TEST(Label_expression, wraps_label_texts)
{
    // The width is the least length of a line, not the greatest: a line ends at the first blank
    // once it has that many characters. At width 9, "one two" has 7 and goes on to "one two
    // three", while "four five" has exactly 9 and breaks. The newline replaces a blank but goes in
    // after a hyphen, which stays. Of three blanks in a row the last one is replaced. A text that
    // already has a tab or a line feed is left as it is.
    const struct
    {
        const char* text;
        int width;
        const char* wrapped;
    } cases[] = {
        { "Overlooking the bay", 9, "Overlooking\nthe bay" },
        { "one two three four five six", 9, "one two three\nfour five\nsix" },
        { "Alpha Beta Gamma", 9, "Alpha Beta\nGamma" },
        { "well-known place", 4, "well-\nknown\nplace" },
        { "Hello World", 20, "Hello World" },
        { "Hello World1234567", 9, "Hello World1234567" },
        { "a long\ttext with a tab", 4, "a long\ttext with a tab" },
        { "a long\ntext", 2, "a long\ntext" },
        { "first   second", 3, "first  \nsecond" },
    };
    for (const auto& c : cases) {
        // Wrapping changes the string in place, so each case works on a copy.
        std::string text = c.text;
        wrap_label_text(text, c.width);
        EXPECT_EQ(text, c.wrapped) << c.text << " at " << c.width;
    }
}

TEST(Label_expression, wraps_a_long_hyphenated_text_in_linear_time)
{
    std::string text;
    for (int i = 0; i < 200000; ++i)
        text += "ab-";
    const auto start = std::chrono::steady_clock::now();
    wrap_label_text(text, 2);
    // Two letters reach the width, so each hyphen ends a line: 200000 pieces of three characters
    // plus a newline, with none after the last piece.
    EXPECT_EQ(text.size(), 200000u * 4 - 1);
    EXPECT_EQ(text.substr(0, 8), "ab-\nab-\n");
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

} // namespace label_expression_test
