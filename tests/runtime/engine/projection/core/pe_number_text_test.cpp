// Numbers as object text, the same under any locale.

#include "projection/core/pe_errors.h"
#include "projection/core/pe_number_text.h"

#include "support/comma_locale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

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

} // namespace pe_number_text_test
