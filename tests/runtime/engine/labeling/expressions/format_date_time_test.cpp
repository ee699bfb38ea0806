// FORMATDATETIME in local time. The binary sets TZ to a rule of its own (US
// Eastern, no zone files needed), so the texts do not depend on the machine.

#include "labeling/expressions/Label_expression_.h"
#include "labeling/expressions/format_date_time.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

namespace format_date_time_test {

using Vexa_runtimecore::Labeling::Label_expression_;
using Vexa_runtimecore::Labeling::time_format_of_pattern;
using Vexa_runtimecore::Map_renderer::Variant;

// 2021-03-04 05:06:07 UTC in milliseconds.
constexpr double march_4_2021 = 1614834367000.0;

// Goes through a whole expression, with date and pattern as attributes, so a pattern needs no
// quoting inside the expression text.
std::string formatted(const Variant& date, const std::string& pattern)
{
    Label_expression_ expression;
    expression.set_text("FORMATDATETIME([DATE], [PATTERN])");
    return expression.evaluate({ { "DATE", date }, { "PATTERN", Variant(pattern) } }).string_value();
}

class Format_date_time : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Five hours behind UTC, with daylight time from the second Sunday of March; March 4 still
        // has standard time. The tzset call makes the C library read the new value.
        setenv("TZ", "EST5EDT,M3.2.0,M11.1.0", 1);
        tzset();
    }
};

TEST_F(Format_date_time, patterns_become_time_formats)
{
    // A single d or M already gives the padded number. "dd" is no unit of its own, so each d
    // yields a %d, and text with a percent sign passes through unchanged.
    const struct
    {
        const char* pattern;
        const char* format;
    } cases[] = {
        { "M/d/yyyy", "%m/%d/%Y" },
        { "d MMMM yyyy h:m", "%d %B %Y %I:%M" },
        { "dd", "%d%d" },
        { "ddd, MMM d", "%a, %b %d" },
        { "dddd H:m:s", "%A %H:%M:%S" },
        { "y", "%y" },
        { "%Y", "%Y" },
        { "", "" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(time_format_of_pattern(c.pattern), c.format) << c.pattern;
}

TEST_F(Format_date_time, formats_in_local_time)
{
    const Variant date(Variant::Date_wrapper { march_4_2021 });
    EXPECT_EQ(formatted(date, "M/d/yyyy"), "03/04/2021");
    // 05:06:07 UTC less five hours.
    EXPECT_EQ(formatted(date, "H:m:s"), "00:06:07");
    EXPECT_EQ(formatted(date, "%Y-%m-%d %H"), "2021-03-04 00");
    EXPECT_EQ(formatted(date, ""), "");
    // A number with the same milliseconds is no date, and neither is a date written as text.
    EXPECT_EQ(formatted(Variant(march_4_2021), "M/d/yyyy"), "");
    EXPECT_EQ(formatted(Variant("2021-03-04"), "M/d/yyyy"), "");
}

TEST_F(Format_date_time, dates_outside_the_32_bit_range_and_huge_results_are_empty)
{
    EXPECT_EQ(formatted(Variant(Variant::Date_wrapper { -1000.0 }), "%Y"), "");
    // This is 2^32 seconds, one past the last accepted value, which falls in 2106.
    EXPECT_EQ(formatted(Variant(Variant::Date_wrapper { 4294967296000.0 }), "%Y"), "");
    EXPECT_EQ(formatted(Variant(Variant::Date_wrapper { 4294967295000.0 }), "yyyy"), "2106");
    // More than 4096 bytes ends the growing buffer with the empty text.
    std::string long_pattern;
    for (int i = 0; i < 600; ++i)
        long_pattern += "%c";
    // Each %c writes about 24 characters, so 600 of them come to some 14000 bytes.
    EXPECT_EQ(formatted(Variant(Variant::Date_wrapper { march_4_2021 }), long_pattern), "");
}

} // namespace format_date_time_test
