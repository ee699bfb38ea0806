// Clock times without seconds in the classic and in foreign locales, beside
// the C library's strftime; distances beside its printf, also with a comma
// locale as the process locale; the sums over route elements; and the
// formatting locale under an environment that names no valid locale.

#include "network_analyst/directions/text/Token_context.h"
#include "network_analyst/directions/text/token_formatting.h"

#include "common/errors/Common_exceptions.h"

#include "support/Fresh_process.h"
#include "support/comma_locale.h"
#include "text_fixture.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <locale.h>
#include <locale>
#include <random>
#include <string>

namespace Token_formatting_test {

namespace Common = Vexa_runtimecore::Common;
namespace Na = Vexa_runtimecore::Network_analyst;

// 2015-01-31 14:05:09 UTC.
constexpr std::int64_t january_31_2015 = 1422713109;

// The comma locale and an English one, compiled into the scratch LOCPATH.
bool make_foreign_locales(std::string& why_not)
{
    // The comma locale comes first; if it cannot be made, its own explanation is passed on and the
    // English one is not tried.
    if (!make_comma_locale(why_not))
        return false;
    // Static, so the locale is compiled once per process and a failure is remembered too. The
    // message is therefore written outside the lambda, which does not run again on later calls.
    static const bool english = [] {
        std::string why;
        return make_test_locale("en_US", why);
    }();
    if (!english)
        why_not = "localedef made no en_US.UTF-8";
    return english;
}

// The C library's own text of a time: strftime_l in the locale, the
// seconds taken out where renderings at second 0 and 11 differ after a colon.
std::string strftime_without_seconds(std::int64_t ms, locale_t locale, bool with_date)
{
    // Integer division cuts towards zero, so -999 to 999 milliseconds all become second 0, which
    // stands for "no time" and gives an empty text.
    const std::time_t seconds = ms / 1000;
    if (seconds == 0)
        return {};
    std::tm fields {};
    gmtime_r(&seconds, &fields);
    const char* pattern = with_date ? "%x %X" : "%X";
    // Renders the time with another second, or unchanged for a negative argument.
    auto text_at = [&](int second) {
        std::tm probe = fields;
        if (second >= 0)
            probe.tm_sec = second;
        char text[128];
        return std::string(text, strftime_l(text, sizeof text, pattern, &probe, locale));
    };
    // 00 and 11 differ in both digits, so the whole seconds field shows up as one differing
    // stretch. Seconds such as 10 and 11 would reveal only its last digit.
    const std::string zero = text_at(0), eleven = text_at(11);
    std::string text = text_at(-1);
    // Example: "14:05:00" and "14:05:11" differ from index 6 up to 8. In "14:05:09" index 5 is a
    // colon, so three characters are erased from there and "14:05" remains.
    std::size_t i = 0;
    while (i < zero.size() && zero[i] == eleven[i])
        ++i;
    std::size_t j = i;
    while (j < zero.size() && zero[j] != eleven[j])
        ++j;
    // If both renderings are equal, i reaches the end and there are no seconds to remove. Text
    // behind the seconds, such as " PM", is kept because the erasure stops at j.
    if (i < zero.size() && i > 0 && text[i - 1] == ':')
        text.erase(i - 1, j - i + 1);
    return text;
}

TEST(format_time_of_day, drops_the_seconds_in_the_classic_locale)
{
    const std::locale& classic = std::locale::classic();
    // The extra 456 milliseconds and the 9 seconds both disappear without rounding the minute up.
    EXPECT_EQ(Na::format_time_of_day(january_31_2015 * 1000 + 456, classic, true), "01/31/15 14:05");
    EXPECT_EQ(Na::format_time_of_day(january_31_2015 * 1000, classic, false), "14:05");
    // Before 1970, as the C library breaks it down.
    EXPECT_EQ(Na::format_time_of_day(-365 * 86400 * 1000LL, classic, true), "01/01/69 00:00");
    // 999 and -999 shrink to second 0 and count as no time, like 0 itself. The two extremes of the
    // type give an empty text as well.
    for (const std::int64_t no_time : { std::int64_t(0), std::int64_t(999), std::int64_t(-999),
             std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max() })
        EXPECT_EQ(Na::format_time_of_day(no_time, classic, true), "") << no_time;
}

TEST(format_time_of_day, agrees_with_strftime_in_foreign_locales)
{
    std::string why_not;
    ASSERT_TRUE(make_foreign_locales(why_not)) << why_not;
    std::mt19937_64 random(174);
    for (const char* name : { "C", "en_US.UTF-8", "de_DE.UTF-8" }) {
        const std::locale locale(name);
        // The same locale name is opened twice, once for C++ and once as a C library handle, so
        // that both sides format under the same rules without touching the process locale.
        const locale_t c_library_locale = newlocale(LC_ALL_MASK, name, nullptr);
        EXPECT_EQ(Na::format_time_of_day(january_31_2015 * 1000, locale, false),
            strftime_without_seconds(january_31_2015 * 1000, c_library_locale, false));
        for (int i = 0; i < 2000; ++i) {
            // Some four thousand years around 1970.
            const auto ms = static_cast<std::int64_t>(random() % (std::uint64_t(1) << 47)) - (std::int64_t(1) << 46);
            // Alternates between the two patterns, so both are tried on a thousand times per
            // locale.
            const bool with_date = i % 2 == 0;
            ASSERT_EQ(Na::format_time_of_day(ms, locale, with_date),
                strftime_without_seconds(ms, c_library_locale, with_date))
                << name << " " << ms;
        }
        freelocale(c_library_locale);
    }
    // Fixed texts beside the comparison, since the helper removes seconds by a similar search and
    // a shared mistake would not show. The English one also checks that the PM behind the seconds
    // survives.
    EXPECT_EQ(Na::format_time_of_day(january_31_2015 * 1000, std::locale("en_US.UTF-8"), true), "01/31/2015 02:05 PM");
    EXPECT_EQ(Na::format_time_of_day(january_31_2015 * 1000, std::locale("de_DE.UTF-8"), true), "31.01.2015 14:05");
}

TEST(format_time_without_seconds, keeps_seconds_that_follow_no_colon)
{
    // The patterns below use hour, minute and second alone, so the remaining fields can stay zero.
    std::tm fields {};
    fields.tm_hour = 14;
    fields.tm_min = 5;
    fields.tm_sec = 9;
    const std::locale& classic = std::locale::classic();
    // The seconds are cut out together with the colon in front of them, even with text behind. In
    // the next two patterns they come first or follow a dot, so they stay; the last has none to
    // remove.
    EXPECT_EQ(Na::format_time_without_seconds(fields, classic, "%H:%M:%S h"), "14:05 h");
    EXPECT_EQ(Na::format_time_without_seconds(fields, classic, "%S:%H"), "09:14");
    EXPECT_EQ(Na::format_time_without_seconds(fields, classic, "%H.%M.%S"), "14.05.09");
    EXPECT_EQ(Na::format_time_without_seconds(fields, classic, "%H:%M"), "14:05");
}

// printf in the C locale with the choice of digits: one where the value
// rounds to a fraction of a tenth.
std::string printf_distance(double value, locale_t c_locale)
{
    // Used just to choose the number of decimals: 2.96 gives trunc(30.1) / 10 = 3 and no decimals,
    // while 2.94 gives 2.9 and one. The text itself is printed from the unrounded value, so ties
    // are settled by printf.
    const double rounded = std::trunc(10 * value + 0.5) / 10.0;
    // The fraction is compared in hundredths with a margin, so a tiny binary remainder does not
    // count as a tenth.
    const bool tenth = (rounded - std::floor(rounded)) * 100.0 >= 1.0;
    // The largest double has 309 digits before the point; with sign, decimal and terminator it
    // still fits.
    char text[400];
    // uselocale switches the calling thread alone, which gives a point as decimal sign while the
    // process locale is German. The old locale is put back at once, so the formatter under test
    // still runs in the foreign one.
    const locale_t previous = uselocale(c_locale);
    std::snprintf(text, sizeof text, tenth ? "%.1f" : "%.0f", value);
    uselocale(previous);
    return text;
}

void distances_agree_with_printf()
{
    const locale_t c_locale = newlocale(LC_ALL_MASK, "C", nullptr);
    // The fixed seed gives both calls of this function the same sequence, so the runs before and
    // after the locale change test the same values.
    std::mt19937_64 random(35133);
    std::uniform_real_distribution<double> distance(-2000.0, 2000.0);
    for (int i = 0; i < 10000; ++i) {
        // Whole tenths, hundredths and twentieths too, where the rounding
        // ties lie, and magnitudes up to 10^17.
        double value = distance(random);
        // The cast cuts further decimals off: 123.456 becomes 1234 and then 123.4. The branches
        // with 100 and 20 do the same for hundredths and twentieths.
        if (i % 5 == 1)
            value = static_cast<double>(static_cast<std::int64_t>(value * 10)) / 10;
        else if (i % 5 == 2)
            value = static_cast<double>(static_cast<std::int64_t>(value * 100)) / 100;
        else if (i % 5 == 3)
            value = static_cast<double>(static_cast<std::int64_t>(value * 20)) / 20;
        else if (i % 5 == 4)
            value = std::pow(10.0, distance(random) / 100.0) * (value < 0 ? -1 : 1) + value / 2000;
        const std::string text = Na::format_distance_number(value);
        ASSERT_EQ(text, printf_distance(value, c_locale)) << value;
        // Checked apart from the comparison, so that a comma is caught even if the reference text
        // had one too.
        ASSERT_EQ(text.find(','), std::string::npos);
    }
    freelocale(c_locale);
}

TEST(format_distance_number, prints_tenths_only_where_they_matter)
{
    // The digits follow the stored double, not the decimal as written: 0.15 and 0.35 are stored
    // slightly below the tie and round down, 0.05 and 0.45 slightly above and round up. 0.25 and
    // 1234567.25 are exact ties and go to the even digit. A negative value that rounds to zero
    // keeps its sign.
    const std::pair<double, std::string> cases[] = {
        { 2.94, "2.9" },
        { 2.96, "3" },
        { 0.04, "0" },
        { 12.0, "12" },
        { 0.15, "0.1" },
        { 1234567.25, "1234567.2" },
        { 0.05, "0.1" },
        { 2.5, "2.5" },
        { 1e12, "1000000000000" },
        { -1.25, "-1.2" },
        { 0.25, "0.2" }, // an exact tie, to even
        { 0.35, "0.3" },
        { 0.45, "0.5" },
        { -0.04, "-0" },
        { -0.0, "-0" },
        { 1e20, "100000000000000000000" },
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(Na::format_distance_number(value), text) << value;
}

TEST(format_distance_number, agrees_with_printf_in_the_c_locale_whatever_the_process_locale)
{
    // The first run is in the locale the process has at this point, the second in the German one,
    // so a difference between them points to the locale.
    distances_agree_with_printf();
    std::string why_not;
    ASSERT_TRUE(make_comma_locale(why_not)) << why_not;
    ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr);
    const std::locale previous = std::locale::global(std::locale("de_DE.UTF-8"));
    distances_agree_with_printf();
    // Later tests share this process, so both the C++ and the C locale are set back.
    std::locale::global(previous);
    std::setlocale(LC_ALL, "C");
}

TEST(directions_unit_of_length_units, maps_the_four_requested_units)
{
    EXPECT_EQ(Na::directions_unit_of_length_units(0), Na::Directions_unit::Foot);
    EXPECT_EQ(Na::directions_unit_of_length_units(1), Na::Directions_unit::Mile);
    EXPECT_EQ(Na::directions_unit_of_length_units(2), Na::Directions_unit::Meter);
    EXPECT_EQ(Na::directions_unit_of_length_units(3), Na::Directions_unit::Kilometer);
    // 4 lies past the four units and gives yards.
    EXPECT_EQ(Na::directions_unit_of_length_units(4), Na::Directions_unit::Yard);
}

TEST(sum_element_values, adds_the_first_element_and_those_before_the_end)
{
    text_fixture::Context_fixture fixture;
    fixture.add("TIME");
    // The values are indexed by element. They are chosen so that different sets of elements have
    // different sums, and a wrong range shows in the result.
    fixture.add("LENGTH").doubles = { 1.5, 2, 0.25, 8, 16, 32 };
    fixture.context();
    Na::Recognition_data& data = *fixture.data.back();
    // The 3 is a count: elements 0 to 2 give 1.5 + 2 + 0.25.
    EXPECT_EQ(Na::sum_all_element_values("LENGTH", data, 3), 3.75);
    // Start and end are the same element, at offset 0. The first element still counts in full,
    // which gives 16 and not 0.
    EXPECT_EQ(Na::sum_element_values("LENGTH", data, 4, { 4, 0.0 }), 16);
    // An end within element 3 leaves that element out whatever the fraction: 2 + 0.25.
    EXPECT_EQ(Na::sum_element_values("LENGTH", data, 1, { 3, 0.5 }), 2.25);
    // At offset 1.0 element 3 is complete and is added: 2 + 0.25 + 8.
    EXPECT_EQ(Na::sum_element_values("LENGTH", data, 1, { 3, 1.0 }), 10.25);
    // A name the table lacks never reads out of bounds.
    try {
        // The table holds TIME and LENGTH but no ROADGROUP, so the lookup has to throw; reaching
        // the next line is a failure.
        Na::sum_all_element_values("ROADGROUP", data, 3);
        ADD_FAILURE() << "no exception";
    } catch (const Common::Out_of_range_exception& failure) {
        EXPECT_EQ(failure.code(), 5);
    }
}

TEST(formatting_locale, falls_back_to_the_classic_locale_for_an_invalid_environment)
{
    // Set before the fresh process starts, so that it begins with this environment. The name
    // belongs to no installed locale.
    setenv("LC_ALL", "xx_NOWHERE.UTF-8", 1);
    // Where this returns true, the test only removes the variable again, so that later tests are
    // not affected, and leaves. Where it returns false, the expectations below are run.
    if (run_in_fresh_process()) {
        unsetenv("LC_ALL");
        return;
    }
    // An invalid name must lead to the classic locale instead of an exception, and formatting must
    // work with it.
    EXPECT_EQ(Na::formatting_locale(), std::locale::classic());
    EXPECT_EQ(Na::format_time_of_day(january_31_2015 * 1000, Na::formatting_locale(), false), "14:05");
}

TEST(formatting_locale, follows_the_environment)
{
    std::string why_not;
    // The locale has to exist before the environment names it; otherwise the fallback to the
    // classic locale would apply and the German date would not appear.
    ASSERT_TRUE(make_comma_locale(why_not)) << why_not;
    setenv("LC_ALL", "de_DE.UTF-8", 1);
    if (run_in_fresh_process()) {
        unsetenv("LC_ALL");
        return;
    }
    // Day first, dots and a four-digit year differ from the classic "01/31/15 14:05", so the text
    // proves which locale was used.
    EXPECT_EQ(Na::format_time_of_day(january_31_2015 * 1000, Na::formatting_locale(), true), "31.01.2015 14:05");
}

} // namespace Token_formatting_test
