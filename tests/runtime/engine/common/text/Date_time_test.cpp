#include "common/text/Date_time.h"

#include "common/errors/Common_exceptions.h"
#include "support/comma_locale.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace Date_time_test {

namespace Common = Vexa_runtimecore::Common;

struct Reading
{
    const char* text;
    std::int64_t milliseconds;
};

const Reading readings[] = {
    { "1970-01-01T00:00:00", 0 }, { "1970-01-02", 86400000 }, { "2000-01-01T12:00:00.5", 946728000500 },
    { "1582-10-15", -12219292800000 }, { "1582-10-04", -12219379200000 },
    { "2015-07-04T10:20:30.250000", 1436005230250 },
    { "2015-07-04T10:20:30.250000Z", 1436005230250 }, // a zone designator is ignored
    { "2015/07/04 10.20.30", 1436005230000 }, // separators are not examined
    { "2015-07-04T10:20", 1436005200000 }, // seconds beyond the end: 0
    { "2015-07-04T1", 1435968000000 + 3600000 }, // a field cut short
    { "2015-07-04T24:00:00", 1436054400000 }, // hour 24 carries into the next day
    { "2015-07-04T23:59:60.5", 1436054400500 }, // a leap second carries too
};

struct Writing
{
    std::int64_t milliseconds;
    bool ceil_seconds;
    const char* text;
};

const Writing writings[] = {
    { 0, false, "1970-01-01T00:00:00.000000" },
    { -12219292800000, false, "1582-10-15T00:00:00.000000" },
    { -12219292800000 - 86400000, false, "1582-10-04T00:00:00.000000" },
    { 1500, true, "1970-01-01T00:00:02.000000" },
    { 1500, false, "1970-01-01T00:00:01.500000" },
    { 1436005230250, false, "2015-07-04T10:20:30.250000" },
    { 1436054399600, true, "2015-07-05T00:00:00.000000" }, // no hour 24
    { 1436054399600, false, "2015-07-04T23:59:59.600000" },
    { 946728000500, false, "2000-01-01T12:00:00.500000" },
    { 951782400000, false, "2000-02-29T00:00:00.000000" },
};

void check_readings_and_writings()
{
    for (const Reading& reading : readings)
        EXPECT_EQ(Common::Date_time::from_iso_string(reading.text).milliseconds(), reading.milliseconds)
            << reading.text;
    for (const Writing& writing : writings)
        EXPECT_EQ(Common::Date_time(writing.milliseconds).to_iso_string(writing.ceil_seconds), writing.text)
            << writing.milliseconds;
}

TEST(Date_time, reads_and_writes_the_edge_cases)
{
    check_readings_and_writings();
    EXPECT_EQ(Common::Date_time().milliseconds(), 0);
    EXPECT_EQ(Common::Date_time::from_iso_string("1582-10-15").milliseconds()
            - Common::Date_time::from_iso_string("1582-10-04").milliseconds(),
        86400000);
}

TEST(Date_time, reads_and_writes_under_a_comma_locale)
{
    std::string why_not;
    if (!make_comma_locale(why_not))
        GTEST_SKIP() << why_not;
    run_under_switching_comma_locale(check_readings_and_writings);
}

TEST(Date_time, round_trips_every_day_across_the_reform)
{
    // Every day from 1500 to 1700, at a time with a fraction.
    const std::int64_t first = Common::Date_time::from_iso_string("1500-01-01").milliseconds();
    const std::int64_t last = Common::Date_time::from_iso_string("1700-01-01").milliseconds();
    for (std::int64_t day = first; day < last; day += 86400000) {
        const Common::Date_time value(day + 45296250); // 12:34:56.250
        const std::string text = value.to_iso_string(false);
        ASSERT_EQ(Common::Date_time::from_iso_string(text).milliseconds(), value.milliseconds()) << text;
    }
}

TEST(Date_time, every_millisecond_of_a_minute_reads_back_exactly)
{
    // The seconds' text times 1000 often falls just below the whole number
    // ("01.001000" gives 1000.9999…): no millisecond may be lost to that.
    const std::int64_t base = Common::Date_time::from_iso_string("2015-07-04T10:20").milliseconds();
    for (std::int64_t ms = 0; ms < 61000; ++ms) {
        const std::string text = Common::Date_time(base + ms).to_iso_string(false);
        ASSERT_EQ(Common::Date_time::from_iso_string(text).milliseconds(), base + ms) << text;
    }
    // A fraction below one millisecond is still dropped.
    EXPECT_EQ(Common::Date_time::from_iso_string("1970-01-01T00:00:01.0019").milliseconds(), 1001);
}

TEST(Date_time, refuses_what_is_not_a_date)
{
    const char* const invalid[] = {
        "1582-10-10", // a missing day of the reform
        "1582-10-05",
        "1582-10-14",
        "abcd-01-01", // letters in the year
        "2015-0x-01", // a letter in the month
        "2015-07-0a", // … in the day
        "2015-07-04T1a:00:00", // … in the hour
        "2015-07-04T10:2b:00", // … in the minute
        "2015-  -04", // a field without digits
        "2015-13-01", // month outside 1-12
        "2015-00-01",
        "2015-07-32", // day outside 1-31
        "2015-07-00",
        "2015-07-04T25:00:00", // hour above 24
        "2015-07-04T10:60:00", // minute above 59
        "2015-07-04T10:20:61", // seconds of 61 or more
        "2015-07-04T10:20:Z", // seconds present without a digit
        "2015-07-04T10:20:nan",
        "",
    };
    for (const char* text : invalid) {
        try {
            Common::Date_time::from_iso_string(text);
            ADD_FAILURE() << "read as a date: \"" << text << '"';
        } catch (const Common::Invalid_argument_exception& failure) {
            EXPECT_EQ(failure.message(), "Invalid date.") << text;
            EXPECT_EQ(failure.facility(), 4);
        }
    }
    // A leading sign or blank is still accepted.
    EXPECT_EQ(Common::Date_time::from_iso_string("1970- 1-+2").milliseconds(), 86400000);
}

TEST(Date_time, writes_years_beyond_four_digits_wider)
{
    const std::int64_t year_10000 = Common::Date_time::from_iso_string("9999-12-31").milliseconds() + 86400000;
    EXPECT_EQ(Common::Date_time(year_10000).to_iso_string(false), "10000-01-01T00:00:00.000000");
}

} // namespace Date_time_test
