/*
 * Evaluates the arithmetic and boolean operator methods over tables of arguments and compares both
 * the kind and the value of each result. The last test calls parse_number_text directly, to pin
 * down which texts count as numbers. Each table row runs on a newly made method, so the rows do
 * not depend on their order.
 */
#include "method_fixture.h"

#include "geocoding/methods/parse_number_text.h"

#include "common/errors/Common_exceptions.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace Vexa_runtimecore::Geocoding::Testing {
namespace operator_methods_test {

// The kind of the expected value matters as much as its number: integer(7) and Variant(7.0) are
// different outcomes.
struct Arithmetic_case
{
    const char* method;
    std::vector<Variant> arguments;
    Variant expected;
};

TEST(Operator_methods, arithmetic_promotes_and_folds_from_the_left)
{
    constexpr std::int32_t int_min = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t int_max = std::numeric_limits<std::int32_t>::max();
    // Text that reads as a number takes part as that number, and one real operand makes the result
    // real. Unreadable text, booleans and empty values are passed over: "abc" + 5 is 5, and true +
    // 1 is 1. Integer division truncates toward zero, so -7 / 2 is -3. Folding from the left makes
    // 10 - 3 - 2 equal 5.
    const std::vector<Arithmetic_case> cases = {
        { "OpAdd", { text(u"3"), integer(4) }, integer(7) },
        { "OpAdd", { text(u"3.5"), integer(1) }, Variant(4.5) },
        { "OpAdd", { text(u"abc"), integer(5) }, integer(5) },
        { "OpAdd", { boolean(true), integer(1) }, integer(1) },
        { "OpAdd", { Variant(), integer(2), Variant(0.5) }, Variant(2.5) },
        { "OpDivide", { integer(7), integer(2) }, integer(3) },
        { "OpDivide", { integer(-7), integer(2) }, integer(-3) },
        { "OpDivide", { Variant(7.0), integer(2) }, Variant(3.5) },
        { "OpDivide", { text(u"7"), text(u"2") }, integer(3) },
        { "OpSubtract", { text(u" 12 ") }, integer(12) },
        { "OpSubtract", { integer(10), integer(3), integer(2) }, integer(5) },
        { "OpMultiply", { integer(3), text(u"-2"), Variant(1.5) }, Variant(-9.0) },
        { "OpAdd", {}, integer(0) },
        // Integers wrap in two's complement instead of overflowing.
        { "OpAdd", { integer(int_max), integer(1) }, integer(int_min) },
        { "OpMultiply", { integer(65536), integer(65536) }, integer(0) },
        { "OpDivide", { integer(int_min), integer(-1) }, integer(int_min) },
        // An integer division by 0 has no result; a real one follows IEEE.
        { "OpDivide", { integer(7), integer(0) }, Variant() },
        { "OpDivide", { integer(7), integer(0), integer(2) }, Variant() },
        { "OpDivide", { Variant(1.0), integer(0) }, Variant(std::numeric_limits<double>::infinity()) },
    };
    for (const auto& c : cases) {
        const Variant result = run_method(c.method, c.arguments);
        SCOPED_TRACE(std::string(c.method) + " -> " + c.expected.to_utf8());
        // Compared first because to_double would hide a wrong kind; the assertion also stops
        // before a value of another kind is read.
        ASSERT_EQ(result.kind(), c.expected.kind());
        // An integer division by 0 leaves an empty result, which has no number to compare.
        if (!result.is_empty()) {
            EXPECT_EQ(result.to_double(), c.expected.to_double());
        }
    }
}

TEST(Operator_methods, boolean_methods_fold_every_argument)
{
    const Parameters keep_spaces = { { "IgnoreSpaces", boolean(false) } };
    struct Case
    {
        const char* method;
        std::vector<Variant> arguments;
        Parameters parameters;
        bool expected;
    };
    // Text is true when it holds more than blanks, whatever it spells, so "false" and "0" are both
    // true. With IgnoreSpaces off, blanks count too. The number -1 is false while 0.5 is true.
    // OpXor folds pairwise, so three true values give true and two give false.
    const std::vector<Case> cases = {
        { "OpAnd", {}, {}, false },
        { "OpAnd", { text(u"false"), integer(1) }, {}, true },
        { "OpAnd", { integer(-1) }, {}, false },
        { "OpAnd", { text(u"0"), Variant(0.5) }, {}, true },
        { "OpOr", { text(u" \t ") }, {}, false },
        { "OpOr", { text(u" \t ") }, keep_spaces, true },
        { "OpOr", { text(u"\u3000") }, {}, false }, // ideographic space
        { "OpXor", { boolean(true), boolean(true), boolean(true) }, {}, true },
        { "OpXor", { boolean(true), boolean(true) }, {}, false },
        { "OpNot", { Variant() }, {}, true },
        { "OpNot", { text(u"x") }, {}, false },
    };
    for (const auto& c : cases) {
        const Variant result = run_method(c.method, c.arguments, c.parameters);
        ASSERT_EQ(result.kind(), Variant_kind::Bool) << c.method;
        EXPECT_EQ(result.to_bool(), c.expected) << c.method << " of " << c.arguments.size() << " arguments";
    }
}

TEST(Operator_methods, not_takes_exactly_one_argument_and_pointers_have_no_truth)
{
    EXPECT_THROW(run_method("OpNot", {}), Common::Internal_error_exception);
    EXPECT_THROW(run_method("OpNot", { integer(1), integer(1) }), Common::Internal_error_exception);
    EXPECT_THROW(run_method("OpAnd", { Variant::make_array({}) }), std::runtime_error);
    // Arithmetic skips an array as it skips a boolean, even when the array holds a number: the 5
    // is not added. The boolean methods throw on an array instead.
    EXPECT_EQ(run_method("OpAdd", { Variant::make_array({ integer(5) }), integer(1) }).to_int(), 1);
}

TEST(Operator_methods, number_text_reads_whole_integers_then_reals)
{
    struct Case
    {
        const char16_t* text;
        Variant_kind kind;
        double value;
    };
    // The whole text must be a number apart from blanks around it, so "12abc" and "1,5" stay text.
    // Integers beyond 32 bits stop at the nearest limit, 2147483648 becoming 2147483647, whereas a
    // real that overflows, such as 1e999, is not read at all.
    const std::vector<Case> cases = {
        { u"2147483648", Variant_kind::Int, 2147483647.0 },
        { u"-99999999999999999999", Variant_kind::Int, -2147483648.0 },
        { u"+12", Variant_kind::Int, 12.0 },
        { u"\t-7 ", Variant_kind::Int, -7.0 },
        { u"1.5e3", Variant_kind::Double, 1500.0 },
        { u"-.25", Variant_kind::Double, -0.25 },
        { u"+4.", Variant_kind::Double, 4.0 },
        { u"12abc", Variant_kind::String, 0 },
        { u"1e", Variant_kind::String, 0 },
        { u"1e999", Variant_kind::String, 0 },
        { u".", Variant_kind::String, 0 },
        { u"0x10", Variant_kind::String, 0 },
        { u"   ", Variant_kind::String, 0 },
        { u"1,5", Variant_kind::String, 0 },
    };
    for (const auto& c : cases) {
        Variant value = text(c.text);
        // Parsing works in place: on success the text in value is replaced by the number.
        const bool read = parse_number_text(value);
        EXPECT_EQ(read, c.kind != Variant_kind::String) << value.to_utf8();
        ASSERT_EQ(value.kind(), c.kind) << value.to_utf8();
        if (read) {
            EXPECT_EQ(value.to_double(), c.value);
        } else {
            // After a failed read the caller still holds its original text, blanks included.
            EXPECT_EQ(value.to_wstring(), c.text);
        }
    }
}

} // namespace operator_methods_test
} // namespace Vexa_runtimecore::Geocoding::Testing
