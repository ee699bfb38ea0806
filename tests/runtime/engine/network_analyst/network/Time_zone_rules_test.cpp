/*
 * Checks the built-in time zone rules through fixed expectations: names are turned into zone
 * numbers, and those numbers then select the offsets and conversions under test. Zone number 0
 * stands both for UTC and for a name that is not known, so the tests treat it with care. Offsets
 * are looked up by UTC seconds, while the conversions between UTC and local time work in
 * milliseconds.
 */
#include "time_zone_test_tables.h"

#include "network_analyst/network/Time_zone_rules.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace Time_zone_rules_test {

using Vexa_runtimecore::Geodatabase::Time_zone_rules;

std::int32_t windows_zone(const char* name)
{
    return Time_zone_rules::zone_number_for_windows_name(name);
}

// 2000-01-01 00:00 UTC
constexpr std::int64_t y2000 = 946684800;

// Names must match exactly: a lower-case spelling or a trailing space gives 0, the answer for an
// unknown name. UTC is handled apart because 0 is its proper number.
TEST(Time_zone_rules, knows_exactly_the_published_windows_names)
{
    ASSERT_EQ(std::size(windows_zone_names), 99u);
    for (const char* name : windows_zone_names) {
        const std::string text = name;
        if (text == "UTC") {
            EXPECT_EQ(windows_zone(name), 0);
            continue;
        }
        EXPECT_GT(windows_zone(name), 0) << name;
        std::string lower = text;
        // tolower is undefined for negative values, hence the cast through unsigned char.
        for (char& c : lower)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        EXPECT_EQ(Time_zone_rules::zone_number_for_windows_name(lower), 0) << lower;
        EXPECT_EQ(Time_zone_rules::zone_number_for_windows_name(text + " "), 0) << name;
    }
    EXPECT_EQ(windows_zone("Atlantis Standard Time"), 0);
    EXPECT_EQ(windows_zone(""), 0);
}

TEST(Time_zone_rules, maps_the_telling_names_to_their_zones)
{
    // A Windows name listed twice shows that two zone names share one number: Asia/Kolkata and
    // Asia/Calcutta must both equal the number of India Standard Time.
    const std::pair<const char*, const char*> rows[] = {
        { "Pacific Standard Time (Mexico)", "America/Santa_Isabel" },
        { "Pacific Standard Time (Mexico)", "America/Tijuana" },
        { "Venezuela Standard Time", "America/Caracas" },
        { "E. Europe Standard Time", "Asia/Nicosia" },
        { "India Standard Time", "Asia/Kolkata" },
        { "India Standard Time", "Asia/Calcutta" },
        { "Nepal Standard Time", "Asia/Kathmandu" },
        { "US Eastern Standard Time", "America/Indiana/Indianapolis" },
        { "Argentina Standard Time", "America/Argentina/Buenos_Aires" },
        { "GMT Standard Time", "Europe/London" },
        { "Eastern Standard Time", "America/New_York" },
    };
    for (const auto& [windows, zone] : rows) {
        // Without this check two unknown names would both give 0 and pass the comparison below.
        EXPECT_NE(Time_zone_rules::zone_number(zone), 0) << zone;
        EXPECT_EQ(windows_zone(windows), Time_zone_rules::zone_number(zone)) << windows;
    }
    EXPECT_EQ(Time_zone_rules::zone_number("UTC"), 0);
    EXPECT_EQ(Time_zone_rules::zone_number("Mars/Olympus_Mons"), 0);
    EXPECT_EQ(Time_zone_rules::zone_number("america/new_york"), 0);
}

TEST(Time_zone_rules, gives_the_fixed_offsets)
{
    const std::pair<const char*, std::int32_t> rows[] = { { "Dateline Standard Time", -12 * 3600 },
        { "UTC-11", -11 * 3600 }, { "UTC-02", -2 * 3600 }, { "UTC+12", 12 * 3600 }, { "UTC", 0 } };
    for (const auto& [name, offset] : rows) {
        // The instants are the start of 1970, the start of 2000, late June 2000 and the start of
        // 2100, so a summer time rule in either hemisphere would show.
        for (const std::int64_t t : { std::int64_t(0), y2000, y2000 + 180 * 86400, std::int64_t(4102444800) }) {
            // Starting from -1, which no row expects, proves that both outputs are written.
            std::int32_t dst = -1;
            std::int32_t std_offset = -1;
            Time_zone_rules::get_offsets(windows_zone(name), t, dst, std_offset);
            EXPECT_EQ(std_offset, offset) << name << " " << t;
            EXPECT_EQ(dst, 0) << name << " " << t;
        }
    }
}

TEST(Time_zone_rules, follows_the_telling_histories)
{
    const std::int32_t caracas = windows_zone("Venezuela Standard Time");
    const std::int32_t cape_verde = windows_zone("Cape Verde Standard Time");
    const std::int32_t kolkata = windows_zone("India Standard Time");
    struct Row
    {
        std::int32_t zone;
        std::int64_t t;
        std::int32_t std_offset;
    };
    // Pairs one second apart pin down a change: Caracas is at -4:00 (-14400) up to 1197183599 and
    // at -4:30 (-16200) from 1197183600 on. The second of the change itself already has the new
    // offset.
    const Row rows[] = {
        { caracas, 1197183599, -14400 },
        { caracas, 1197183600, -16200 },
        { caracas, 1400000000, -16200 },
        { cape_verde, 186119999, -7200 },
        { cape_verde, 186120000, -3600 },
        { kolkata, 0, 19800 },
        { kolkata, y2000, 19800 },
        { kolkata, 4102444800, 19800 },
    };
    for (const Row& row : rows) {
        std::int32_t dst = -1;
        std::int32_t std_offset = 0;
        Time_zone_rules::get_offsets(row.zone, row.t, dst, std_offset);
        EXPECT_EQ(std_offset, row.std_offset) << row.t;
        EXPECT_EQ(dst, 0) << row.t;
    }
    // UTC 2007-12-09 07:00:00 is local 02:30:00, a millisecond earlier
    // 02:59:59.999.
    const std::int64_t change_ms = 1197183600000;
    // Local times are milliseconds counted as if the wall clock showed UTC. This value is seven
    // hours before the change, which is 2007-12-09 00:00 on that scale.
    const std::int64_t local_midnight = 1197158400000;
    EXPECT_EQ(Time_zone_rules::utc_to_local(caracas, change_ms), local_midnight + 2 * 3600000 + 30 * 60000);
    EXPECT_EQ(Time_zone_rules::utc_to_local(caracas, change_ms - 1), local_midnight + 3 * 3600000 - 1);
    // Local 12:00 in Kolkata is 06:30 UTC and back.
    const std::int64_t noon = y2000 * 1000 + 12 * 3600000;
    EXPECT_EQ(Time_zone_rules::local_to_utc(kolkata, noon), y2000 * 1000 + 6 * 3600000 + 30 * 60000);
    EXPECT_EQ(Time_zone_rules::utc_to_local(kolkata, y2000 * 1000 + 6 * 3600000 + 30 * 60000), noon);
}

TEST(Time_zone_rules, divides_seconds_towards_zero)
{
    // -1 ms is second 0, so 1969-12-31 23:59:59.999 UTC converts with the
    // offset of 1970-01-01 00:00:00.
    const std::int32_t london = windows_zone("GMT Standard Time");
    // The offset is in seconds and the time in milliseconds, hence the factor 1000.
    EXPECT_EQ(Time_zone_rules::utc_to_local(london, -1), -1 + total_offset(london, 0) * 1000LL);
    EXPECT_EQ(Time_zone_rules::utc_to_local(0, -1), -1);
}

// Signed 32-bit seconds end at 2147483647, in January 2038. The instant for January 2038 lies just
// below that and the one for July above it, so yearly summer time has to go on across the limit.
TEST(Time_zone_rules, continues_the_last_rule_after_2037)
{
    const std::int32_t new_york = windows_zone("Eastern Standard Time");
    const std::int32_t sydney = windows_zone("AUS Eastern Standard Time");
    // 2038-07-01, 2038-01-01, 2100-07-01, 2100-01-01 and one past 32-bit
    // seconds by far.
    const std::int64_t july_2038 = 2161728000;
    const std::int64_t january_2038 = 2145916800;
    const std::int64_t july_2100 = 4118083200;
    const std::int64_t january_2100 = 4102444800;
    EXPECT_EQ(total_offset(new_york, july_2038), -4 * 3600);
    EXPECT_EQ(total_offset(new_york, january_2038), -5 * 3600);
    EXPECT_EQ(total_offset(new_york, july_2100), -4 * 3600);
    // Sydney has its summer time in January, so the larger offset belongs to January and the
    // smaller to July, the reverse of New York.
    EXPECT_EQ(total_offset(sydney, january_2100), 11 * 3600);
    EXPECT_EQ(total_offset(sydney, july_2100), 10 * 3600);
    // 32503680000 is the start of the year 3000; 180 days later New York is in summer time.
    EXPECT_EQ(total_offset(new_york, 32503680000LL + 180 * 86400), -4 * 3600);
}

TEST(Time_zone_rules, answers_zero_outside_the_zones)
{
    for (const std::int32_t zone : { 0, -1, 100000 }) {
        // The outputs start at 5 so that a lookup which leaves them untouched for an invalid zone
        // fails.
        std::int32_t dst = 5;
        std::int32_t std_offset = 5;
        Time_zone_rules::get_offsets(zone, y2000, dst, std_offset);
        EXPECT_EQ(dst, 0);
        EXPECT_EQ(std_offset, 0);
    }
    EXPECT_STRNE(Time_zone_rules::tzdata_version(), "");
}

} // namespace Time_zone_rules_test
