// Label templates parsed and filled in, and attribute values as text in any
// process locale.

#include "cim_rasterizer/dictionary/label_text.h"

#include "common/errors/Common_exceptions.h"
#include "support/comma_locale.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace label_text_test {

using namespace Vexa_runtimecore;
using namespace Vexa_runtimecore::Cim_rule_engine;

// Parses and evaluates in one go, so each row below covers both halves of the label path.
std::string filled(const std::string& expression, const Attributes& attributes)
{
    return evaluate_template(parse_template(expression), attributes);
}

TEST(label_text, templates_fill_in_row_for_row)
{
    // When neither field yields text, the separator " / " goes too, whether the attributes are
    // absent, empty std::any or empty strings. Literal text in "Unit [A]" stays. Names match
    // without regard to case and the first match wins, so [A][A] over a and A gives "firstfirst".
    const struct
    {
        const char* expression;
        Attributes attributes;
        const char* text;
    } cases[] = {
        { "[A] / [B]", { { "A", std::string("1-1") } }, "1-1 / " },
        { "[A] / [B]", {}, "" },
        { "[A] / [B]", { { "A", std::any() }, { "B", std::string() } }, "" },
        { "Unit [A]", {}, "Unit " },
        { "No fields", { { "A", 1 } }, "No fields" },
        { "", { { "A", 1 } }, "" },
        { "abc [def", { { "def", 1 } }, "abc *ERROR*" },
        { "[x]]", { { "x", 7 } }, "7]" },
        { "[NAME]", { { "Name", std::string("Alpha") } }, "Alpha" },
        { "[a[b]", { { "a[b", std::string("inner") } }, "inner" },
        { "[]", { { "", std::string("blank") } }, "blank" },
        { "[A][A]", { { "a", std::string("first") }, { "A", std::string("second") } }, "firstfirst" },
    };
    for (const auto& example : cases)
        EXPECT_EQ(filled(example.expression, example.attributes), example.text) << example.expression;
}

TEST(label_text, parsing_keeps_the_tokens_before_an_unmatched_bracket)
{
    const Label_template parsed = parse_template("a[b]c[d");
    // This has to be an ASSERT: the loop below indexes the four-row tokens array by parsed.size(),
    // and a longer result would read past its end.
    ASSERT_EQ(parsed.size(), 4u);
    const std::pair<const char*, bool> tokens[]
        = { { "a", false }, { "b", true }, { "c", false }, { "*ERROR*", false } };
    for (std::size_t i = 0; i < parsed.size(); ++i) {
        EXPECT_EQ(parsed[i].text, tokens[i].first);
        EXPECT_EQ(parsed[i].is_attribute, tokens[i].second);
    }
    // Hostile templates stay linear.
    EXPECT_EQ(filled(std::string(100000, '['), {}), "*ERROR*");
    std::string many;
    std::string expected;
    Attributes attributes;
    // Attributes exist for 0, 1000 and so on up to 9000, so the text is "010002000...9000" and the
    // other 9990 fields add nothing. The template says f and the attributes F, which exercises the
    // caseless lookup at scale.
    for (int i = 0; i < 10000; ++i) {
        many += "[f" + std::to_string(i) + "]";
        if (i % 1000 == 0) {
            attributes.emplace_back("F" + std::to_string(i), i);
            expected += std::to_string(i);
        }
    }
    EXPECT_EQ(filled(many, attributes), expected);
}

// A plain function and not a test body, because it is also passed as the callback that runs under
// the switching locale.
void check_values()
{
    // Doubles carry up to 17 significant digits and floats up to 9, enough to read the same value
    // back. Trailing zeros are dropped, as 2.5 shows.
    const struct
    {
        std::any value;
        const char* text;
    } cases[] = {
        { std::int32_t { -1200 }, "-1200" },
        { std::int16_t { -32768 }, "-32768" },
        { std::uint16_t { 65535 }, "65535" },
        { std::uint32_t { 4000000000u }, "4000000000" },
        { 1234567L, "1234567" },
        { std::numeric_limits<unsigned long>::max(), "18446744073709551615" },
        { std::numeric_limits<long long>::min(), "-9223372036854775808" },
        { 12345678901ULL, "12345678901" },
        { true, "1" },
        { false, "0" },
        { 0.1, "0.10000000000000001" },
        { 0.1f, "0.100000001" },
        { 2.5, "2.5" },
        { 1e300, "1.0000000000000001e+300" },
        { std::numeric_limits<double>::quiet_NaN(), "nan" },
        { -std::numeric_limits<double>::quiet_NaN(), "-nan" },
        { -std::numeric_limits<float>::infinity(), "-inf" },
        { std::numeric_limits<double>::infinity(), "inf" },
        { "chars", "chars" },
        { std::string("owned"), "owned" },
    };
    for (const auto& example : cases)
        EXPECT_EQ(value_to_text(example.value), example.text);
}

TEST(label_text, values_as_text_in_the_classic_form)
{
    // Runs before the locale is requested, so the table is still checked on a machine where the
    // test then skips.
    check_values();
    std::string why_not;
    if (!make_comma_locale(why_not))
        GTEST_SKIP() << why_not;
    // A decimal comma leaking in from the locale would turn "2.5" into "2,5" and fail here.
    run_under_switching_comma_locale(check_values);
}

TEST(label_text, a_value_of_another_type_is_refused)
{
    // Two of these are close to accepted types: long double next to double, and char next to the
    // integers.
    for (const std::any& value : { std::any(std::vector<int> { 1 }), std::any('c'), std::any(1.0L) }) {
        try {
            value_to_text(value);
            // Reached when nothing was thrown. The try block is used so that the exception's
            // fields can be examined.
            ADD_FAILURE();
        } catch (const Common::Conversion_failed_exception& failure) {
            EXPECT_EQ(failure.code(), 20);
            EXPECT_EQ(failure.facility(), 4);
            EXPECT_EQ(failure.message(), "Data type Unknown");
        }
    }
    // The refusal also passes through template evaluation and is not swallowed as an empty field.
    EXPECT_THROW(filled("[A]", { { "a", std::any(1.0L) } }), Common::Conversion_failed_exception);
}

} // namespace label_text_test
