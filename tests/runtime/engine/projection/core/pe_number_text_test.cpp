// Numbers as object text, the same under any locale.

#include "projection/core/pe_errors.h"
#include "projection/core/pe_number_text.h"

#include "support/comma_locale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>

namespace pe_number_text_test {

void check_all()
{
    const struct
    {
        double value;
        const char* text;
    } cases[] = {
        { 6378137.0, "6378137.0" },
        { 298.257223563, "298.257223563" },
        { M_PI / 180.0, "0.0174532925199433" },
        { 0.1, "0.1" },
        { 1.0 / 3.0, "0.3333333333333333" },
        { 4.84813681109536e-6, "0.00000484813681109536" },
        { 1e-9, "0.000000001" },
        { 1e-10, "1e-010" },
        { 1e16, "1e+016" },
        { 1e20, "1e+020" },
        { 0.0, "0.0" },
        { -0.5, "-0.5" },
        { 0.3048, "0.3048" },
        { 1e15, "1000000000000000.0" },
        { 1e17, "1e+017" },
        { 123456789012.5, "123456789012.5" },
        { 1.5e-300, "1.5e-300" },
        // 15 digits would read back as a value written otherwise.
        { 0.0749215322599800636, "0.074921532259980064" },
        { std::numeric_limits<double>::infinity(), "Inf" },
        { -std::numeric_limits<double>::infinity(), "Inf" },
        { std::numeric_limits<double>::quiet_NaN(), "NaN" },
    };
    char buffer[PE_NUMBER_TEXT_SIZE];
    for (const auto& c : cases)
        EXPECT_STREQ(pe_number_to_text(buffer, c.value), c.text) << c.value;
    EXPECT_EQ(pe_number_to_text(nullptr, 1.0), nullptr);
    EXPECT_EQ(pe_number_from_text("0.5"), 0.5);
    EXPECT_EQ(pe_number_from_text("  -2.5e3xyz"), -2500.0);
    EXPECT_EQ(pe_number_from_text("2,5"), 2.0);
    EXPECT_EQ(pe_number_from_text("+1.25"), 1.25);
    EXPECT_EQ(pe_number_from_text("0x10"), 16.0);
    EXPECT_EQ(pe_number_from_text("1e999"), HUGE_VAL);
    EXPECT_EQ(pe_number_from_text("-1e999"), -HUGE_VAL);
    EXPECT_EQ(pe_number_from_text("1e-999"), 0.0);
    EXPECT_TRUE(std::isnan(pe_number_from_text("nan")));
    EXPECT_EQ(pe_number_from_text(""), 0.0);
    EXPECT_EQ(pe_number_from_text(nullptr), 0.0);
    pe_err err;
    pe_err_clear(&err);
    pe_err_fmt(&err, 4, 8, 304, "f", "%s: %f", "m", 2.5);
    EXPECT_STREQ(err.message, "m: 2.500000");
}

TEST(Pe_number_text, examples_in_the_c_locale)
{
    check_all();
}

TEST(Pe_number_text, the_same_under_a_switching_comma_locale)
{
    run_under_switching_comma_locale(check_all);
}

TEST(Pe_number_text, every_written_number_reads_back_close)
{
    char buffer[PE_NUMBER_TEXT_SIZE];
    for (double value = 1e-12; value < 1e18; value *= 3.7) {
        const double back = pe_number_from_text(pe_number_to_text(buffer, value));
        EXPECT_LE(std::fabs(back - value), std::fabs(value) * 1e-15) << buffer;
    }
}

// The ends of the double range and the values whose 16 digits do not read
// back as the same kind of number: the C library's strtod is the reader of
// record. Each text reads back as a finite value of its value's kind that
// writes the same text, and the values written with 17 digits read back as
// themselves.
TEST(Pe_number_text, the_ends_of_the_range_read_back_through_strtod)
{
    constexpr double largest = std::numeric_limits<double>::max();
    constexpr double smallest_normal = std::numeric_limits<double>::min();
    constexpr double smallest = std::numeric_limits<double>::denorm_min();
    const struct
    {
        double value;
        const char* text;
        bool exact;
    } cases[] = {
        { largest, "1.7976931348623157e+308", true },
        { -largest, "-1.7976931348623157e+308", true },
        { 1.7976931348623155e308, "1.7976931348623155e+308", true },
        { -1.7976931348623155e308, "-1.7976931348623155e+308", true },
        // The neighbour below: its 16 digits stay finite.
        { 1.7976931348623153e308, "1.797693134862315e+308", false },
        { smallest_normal, "2.2250738585072014e-308", true },
        { -smallest_normal, "-2.2250738585072014e-308", true },
        { std::nextafter(smallest_normal, 0.0), "2.225073858507201e-308", true },
        { smallest, "4.940656458412465e-324", true },
        { -smallest, "-4.940656458412465e-324", true },
        // A denormal keeps fewer digits than its 16 decimals show.
        { 1e-310, "9.999999999999969e-311", true },
        { 0.0, "0.0", true },
        { -0.0, "-0.0", true },
        { 0.0749215322599800636, "0.074921532259980064", true },
        { 1e308, "1e+308", true },
    };
    char written[PE_NUMBER_TEXT_SIZE];
    char again[PE_NUMBER_TEXT_SIZE];
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_STREQ(pe_number_to_text(written, c.value), c.text);
        const double back = std::strtod(written, nullptr);
        EXPECT_EQ(std::fpclassify(back), std::fpclassify(c.value));
        EXPECT_EQ(std::signbit(back), std::signbit(c.value));
        EXPECT_STREQ(pe_number_to_text(again, back), written);
        if (c.exact)
            EXPECT_EQ(back, c.value);
        else
            EXPECT_LE(std::fabs(back - c.value), std::fabs(c.value) * 1e-15);
    }
}

// A written number reads back as a value that writes the same text, so an
// object written and read again writes what it wrote: random values of
// every size, and values a hair off a 15-digit decimal, as those round
// across the noise rule.
TEST(Pe_number_text, a_written_number_reads_back_as_the_same_text)
{
    std::mt19937_64 random(275);
    std::uniform_real_distribution<double> mantissa(1.0, 10.0);
    std::uniform_int_distribution<int> exponent(-12, 17);
    std::uniform_int_distribution<int> hair(-8, 8);
    char written[PE_NUMBER_TEXT_SIZE];
    char again[PE_NUMBER_TEXT_SIZE];
    int failures = 0;
    for (int i = 0; i < 200000 && failures < 5; ++i) {
        double value = mantissa(random) * std::pow(10.0, exponent(random));
        if (i % 2 == 1) {
            char rounded[PE_NUMBER_TEXT_SIZE];
            std::snprintf(rounded, sizeof rounded, "%.14e", value);
            value = std::strtod(rounded, nullptr);
            for (int step = hair(random); step != 0; step += step > 0 ? -1 : 1)
                value = std::nextafter(value, step > 0 ? HUGE_VAL : -HUGE_VAL);
        }
        pe_number_to_text(written, value);
        pe_number_to_text(again, pe_number_from_text(written));
        if (std::strcmp(written, again) != 0) {
            ++failures;
            ADD_FAILURE() << value << " wrote " << written << ", read back wrote " << again;
        }
    }
}

} // namespace pe_number_text_test
