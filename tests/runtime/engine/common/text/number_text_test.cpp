/*
 * Checks conversions between numbers and text against fixed tables, against the C library and with
 * random doubles from fixed seeds. The table checks are plain functions gathered in check_all, so
 * the same expectations run once in the current locale and once while a comma locale is being
 * switched. Writers append to the caller's string; readers return how many characters they
 * consumed and store the value through a reference. The random tests write a double and read it
 * back with string_to_double, so a wrong digit in either direction shows up there.
 */
#include "common/text/number_text.h"

#include "support/comma_locale.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <locale.h>
#include <random>
#include <string>

namespace number_text_test {

namespace Common = Vexa_runtimecore::Common;

// Gives strtod_l a fixed "C" locale, so the expected values do not depend on the locale that the
// process has set at that moment.
locale_t c_locale_for_test()
{
    // Created on the first call and then shared by later calls; initialization of a local static
    // is thread-safe.
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", nullptr);
    return locale;
}

void check_double_to_string()
{
    struct Case
    {
        int precision;
        double value;
        const char* text;
    };
    const Case cases[] = {
        { 17, 0.1, "0.10000000000000001" },
        { 17, 5.0, "5" },
        { 17, 2.5, "2.5" },
        { 17, -0.0, "-0" },
        { 17, 1e21, "1e+21" },
        { 17, 1e-5, "1.0000000000000001e-05" },
        { 17, -123456.75, "-123456.75" },
        { 25, 0.1, "0.10000000000000001" }, // above 17 acts as 17
        { -3, 1234.0, "1e+03" }, // below 0 acts as 0, one significant digit
        { 0, 1234.0, "1e+03" },
        { 6, 1234.5678, "1234.57" },
        { 3, 0.0001234, "0.000123" },
    };
    for (const Case& c : cases) {
        // The text starts non-empty to show that the conversion appends and leaves what was there
        // before.
        std::string out = "x=";
        Common::double_to_string(c.precision, out, c.value);
        EXPECT_EQ(out, std::string("x=") + c.text) << c.precision << " " << c.value;
    }
    // The exponent form starts below 1e-4 and from 1e17 on: 0.0001 and 1e16 are written plainly,
    // 1.5e-5 and 1e17 are not. The float 0.1f is widened first, so its text shows the digits of
    // the widened double.
    const std::pair<double, const char*> shortest[] = {
        { 0.1, "0.1" },
        { 5.0, "5" },
        { -0.0, "-0" },
        { 0.0, "0" },
        { 1e21, "1e+21" },
        { 1e16, "10000000000000000" },
        { 1e17, "1e+17" },
        { 100000.0, "100000" },
        { 1.5e-5, "1.5e-05" },
        { 0.0001, "0.0001" },
        { -123456.75, "-123456.75" },
        { static_cast<double>(0.1f), "0.10000000149011612" },
        { 5e-324, "5e-324" },
        { 1.7976931348623157e308, "1.7976931348623157e+308" },
    };
    for (const auto& [value, text] : shortest) {
        std::string out = "x=";
        Common::append_shortest_double(value, out);
        EXPECT_EQ(out, std::string("x=") + text) << value;
    }

    // Both calls append to one string: 4294967295 is followed by the single digit of 0, which
    // gives "42949672950".
    std::string digits;
    Common::append_unsigned(4294967295u, digits);
    Common::append_unsigned(0, digits);
    EXPECT_EQ(digits, "42949672950");
}

void check_string_to_double()
{
    struct Case
    {
        const char* text;
        // How many characters the call may look at, which can be less than the text holds.
        int length;
        // The expected return value. Leading blanks count: "  -1e3x" gives 2 blanks plus 4
        // characters, so 6.
        int consumed;
        double value;
    };
    const Case cases[] = {
        { "2.5", 3, 3, 2.5 },
        { "  -1e3x", 7, 6, -1000.0 },
        { "1.5", 1, 1, 1.0 }, // only the given length counts
        { "2,5", 3, 1, 2.0 }, // the comma is never a decimal separator
        { "", 0, 0, 0.0 },
        { "abc", 3, 0, 0.0 },
    };
    for (const Case& c : cases) {
        // Starts at a value no case expects, so "abc" and "" also prove that 0 is stored when
        // nothing is consumed.
        double value = -7;
        EXPECT_EQ(Common::string_to_double(c.text, c.length, value), c.consumed) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
    }
    // Whatever path a text takes, it reads as the C library reads it in the C locale.
    const char* const c_library_cases[] = { "0x1p3", "-0X1P-2", "inf", "-Infinity", "nan", "1e", "1e+", "1.e5", ".5",
        "+1.5", " \t7", "1e400", "-1e400", "1e-400", "4.9e-324", "2.2250738585072011e-308", "0.1e-5x", "00012", "-",
        "-.", "1..2", "9007199254740993", "123456789012345678901234567890e-10" };
    for (const char* text : c_library_cases) {
        const int length = static_cast<int>(std::string(text).size());
        char* end = nullptr;
        // strtod_l leaves end behind the last character it used, so end - text is the count
        // string_to_double must return. For "1e+" that is 1, because an exponent without digits is
        // not part of the number.
        const double expected = strtod_l(text, &end, c_locale_for_test());
        double value = -7;
        EXPECT_EQ(Common::string_to_double(text, length, value), end - text) << text;
        // NaN compares unequal even to itself, so it needs its own check.
        if (std::isnan(expected))
            EXPECT_TRUE(std::isnan(value)) << text;
        else
            EXPECT_EQ(value, expected) << text;
    }
    // Only the first 99 of the 120 digits are consumed, so the value is a number of 99 ones, about
    // 1.11e98.
    const std::string long_number(120, '1');
    double value = 0;
    EXPECT_EQ(Common::string_to_double(long_number.data(), static_cast<int>(long_number.size()), value), 99);
    EXPECT_DOUBLE_EQ(value, 1.1111111111111111e98);
}

void check_string_to_integers()
{
    struct Case32
    {
        const char* text;
        int length;
        int consumed;
        std::int32_t value;
    };
    // An overflowing number is still consumed to its last digit. 4294967297 is 2^32 + 1, so
    // wrapping would give 1, where the maximum is expected.
    const Case32 cases32[] = {
        { "12abc", 5, 2, 12 },
        { "", 0, 0, 0 },
        { " +7", 3, 3, 7 },
        { "-2147483648", 11, 11, std::numeric_limits<std::int32_t>::min() },
        { "2147483648", 10, 10, std::numeric_limits<std::int32_t>::max() }, // saturates, never wraps
        { "-99999999999", 12, 12, std::numeric_limits<std::int32_t>::min() },
        { "4294967297", 10, 10, std::numeric_limits<std::int32_t>::max() },
        { "1.5", 3, 1, 1 },
    };
    for (const Case32& c : cases32) {
        std::int32_t value = -7;
        EXPECT_EQ(Common::string_to_int32(c.text, c.length, value), c.consumed) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
    }
    struct Case64
    {
        const char* text;
        int consumed;
        std::int64_t value;
    };
    // The second and third texts lie one beyond the limits and saturate. The last one needs more
    // than 32 bits, and its trailing blank is not consumed.
    const Case64 cases64[] = {
        { "9223372036854775807", 19, std::numeric_limits<std::int64_t>::max() },
        { "9223372036854775808", 19, std::numeric_limits<std::int64_t>::max() },
        { "-9223372036854775809", 20, std::numeric_limits<std::int64_t>::min() },
        { "3000000000 ", 10, 3000000000 },
    };
    for (const Case64& c : cases64) {
        std::int64_t value = -7;
        EXPECT_EQ(Common::string_to_int64(c.text, static_cast<int>(std::string(c.text).size()), value), c.consumed);
        EXPECT_EQ(value, c.value) << c.text;
    }
}

// Takes no arguments and returns nothing, so that it can be handed as it is to
// run_under_switching_comma_locale.
void check_all()
{
    check_double_to_string();
    check_string_to_double();
    check_string_to_integers();
}

TEST(Number_text, conversions)
{
    check_all();
}

TEST(Number_text, conversions_under_a_switching_comma_locale)
{
    run_under_switching_comma_locale(check_all);
}

// The shortest text reads back exactly, no text with one digit fewer does,
// and it takes the exponent form exactly where "%.17g" does.
TEST(Number_text, shortest_double_text_reads_back_and_is_shortest)
{
    std::mt19937_64 random(11);
    std::uniform_int_distribution<std::uint64_t> bits;
    char printed[64];
    for (int i = 0; i < 20000; ++i) {
        const std::uint64_t pattern = bits(random);
        double value;
        std::memcpy(&value, &pattern, sizeof value);
        // Raw bit patterns are mostly very large or very small. Even rounds therefore scale a
        // 53-bit integer, which a double holds exactly, by 2^-110 to 2^9; the results stay below
        // 2^62 and fall on both sides of the bounds between plain and exponent form.
        if (i % 2 == 0)
            value = std::ldexp(static_cast<double>(pattern >> 11), static_cast<int>(pattern % 120) - 110);
        // A random pattern can be an infinity or a NaN, which have no digits to compare.
        if (!std::isfinite(value))
            continue;
        std::string text;
        Common::append_shortest_double(value, text);
        double read = 0;
        ASSERT_EQ(Common::string_to_double(text.data(), static_cast<int>(text.size()), read),
            static_cast<int>(text.size()));
        ASSERT_EQ(read, value) << text;
        std::snprintf(printed, sizeof printed, "%.17g", value);
        ASSERT_EQ(text.find('e') == std::string::npos, std::string(printed).find('e') == std::string::npos) << text;
        // The significant digits: from the first non-zero one, without an
        // integer's trailing zeros, which only place the point.
        std::string mantissa = text.substr(0, text.find('e'));
        // Drops the sign and the point; "-0.00123" becomes "000123", and the next step leaves
        // "123".
        mantissa.erase(std::remove_if(mantissa.begin(), mantissa.end(), [](char c) { return c == '-' || c == '.'; }),
            mantissa.end());
        // For zero the search finds nothing and returns npos; the minimum turns that into erasing
        // the whole string.
        mantissa.erase(0, std::min(mantissa.find_first_not_of('0'), mantissa.size()));
        // Without a point, trailing zeros only give the size: "1200" has the digits "12". On an
        // empty string npos + 1 wraps to 0, which erases nothing.
        if (text.find('.') == std::string::npos)
            mantissa.erase(std::min(mantissa.find_last_not_of('0') + 1, mantissa.size()));
        // A single digit cannot be shortened. Otherwise the value is printed with one digit fewer
        // and must read back as another number: 0.12 has two digits, and "0.1" is not 0.12.
        if (mantissa.size() > 1) {
            const int length
                = std::snprintf(printed, sizeof printed, "%.*g", static_cast<int>(mantissa.size()) - 1, value);
            double shorter = 0;
            Common::string_to_double(printed, length, shorter);
            ASSERT_NE(shorter, value) << text << " also reads back as " << printed;
        }
    }
}

TEST(Number_text, double_text_matches_printf_and_reads_back_exactly)
{
    std::mt19937_64 random(47);
    std::uniform_int_distribution<std::uint64_t> bits;
    char expected[64];
    for (int i = 0; i < 20000; ++i) {
        const std::uint64_t pattern = bits(random);
        double value;
        std::memcpy(&value, &pattern, sizeof value);
        if (!std::isfinite(value))
            continue;
        // Runs through -1 to 17. The expected text uses 0 for -1, since printf would treat a
        // negative precision as if none were given.
        const int precision = i % 19 - 1;
        std::snprintf(expected, sizeof expected, "%.*g", precision < 0 ? 0 : precision, value);
        std::string text;
        Common::double_to_string(precision, text, value);
        ASSERT_EQ(text, expected) << precision;
        // 17 significant digits identify every double, so an exact read-back is demanded only at
        // this precision.
        if (precision == 17) {
            double read = 0;
            ASSERT_EQ(Common::string_to_double(text.data(), static_cast<int>(text.size()), read),
                static_cast<int>(text.size()));
            ASSERT_EQ(read, value) << text;
        }
    }
}

} // namespace number_text_test
