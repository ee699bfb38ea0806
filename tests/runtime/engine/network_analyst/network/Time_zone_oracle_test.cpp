// The built-in rules against the C library's reading of the same tzdata:
// for every Windows name, the zone that ICU's CLDR mapping names (where the
// published list names another zone, that one) under TZ, at random instants
// from 1970 to 2100 and on both sides of every change found.

#include "time_zone_test_tables.h"

#include "network_analyst/network/Time_zone_rules.h"

#include <gtest/gtest.h>
#include <unicode/ucal.h>
#include <unicode/ustring.h>

#include <cstdlib>
#include <ctime>
#include <random>
#include <string>

namespace Time_zone_oracle_test {

using Vexa_runtimecore::Geodatabase::Time_zone_rules;

std::string icu_zone_for(const char* windows_name)
{
    // The published list keeps Asia/Nicosia where CLDR has moved on.
    if (std::string(windows_name) == "E. Europe Standard Time")
        return "Asia/Nicosia";
    UChar windows[128];
    UChar zone[128];
    u_uastrcpy(windows, windows_name);
    UErrorCode status = U_ZERO_ERROR;
    const std::int32_t length = ucal_getTimeZoneIDForWindowsID(windows, -1, "001", zone, 128, &status);
    if (U_FAILURE(status) || length <= 0)
        return {};
    char text[128];
    u_austrncpy(text, zone, length);
    text[length] = 0;
    return text;
}

long c_library_offset(std::int64_t t)
{
    const std::time_t instant = static_cast<std::time_t>(t);
    std::tm broken {};
    localtime_r(&instant, &broken);
    return broken.tm_gmtoff;
}

constexpr std::int64_t from = 0;
// 2101-01-01
constexpr std::int64_t to = 4133980800;

TEST(Time_zone_oracle, agrees_with_the_c_library_for_every_windows_name)
{
    std::mt19937_64 random(164);
    std::uniform_int_distribution<std::int64_t> instants(from, 2145916799);
    std::int64_t compared = 0;
    for (const char* name : windows_zone_names) {
        const std::string zone_name = icu_zone_for(name);
        ASSERT_FALSE(zone_name.empty()) << name;
        const std::int32_t zone = Time_zone_rules::zone_number_for_windows_name(name);
        setenv("TZ", zone_name.c_str(), 1);
        tzset();
        std::int32_t failures = 0;
        auto compare = [&](std::int64_t t) {
            ++compared;
            if (total_offset(zone, t) != c_library_offset(t) && ++failures <= 3)
                ADD_FAILURE() << name << " (" << zone_name << ") at " << t << ": " << total_offset(zone, t)
                              << " against " << c_library_offset(t);
        };
        for (int i = 0; i < 200; ++i)
            compare(instants(random));
        // Daily steps find the changes; bisection finds their second.
        long previous = c_library_offset(from);
        for (std::int64_t day = from + 86400; day < to; day += 86400) {
            const long offset = c_library_offset(day);
            if (offset == previous)
                continue;
            std::int64_t low = day - 86400;
            std::int64_t high = day;
            while (high - low > 1) {
                const std::int64_t middle = low + (high - low) / 2;
                (c_library_offset(middle) == previous ? low : high) = middle;
            }
            compare(low);
            compare(high);
            previous = offset;
        }
        // Local times away from a change convert back to the same instant.
        for (int i = 0; i < 200; ++i) {
            const std::int64_t u = instants(random) * 1000;
            const std::int32_t offset = total_offset(zone, u / 1000);
            if (total_offset(zone, u / 1000 - 4 * 3600) != offset || total_offset(zone, u / 1000 + 4 * 3600) != offset)
                continue;
            EXPECT_EQ(Time_zone_rules::local_to_utc(zone, Time_zone_rules::utc_to_local(zone, u)), u)
                << name << " " << u;
        }
    }
    unsetenv("TZ");
    tzset();
    EXPECT_GT(compared, 99 * 200);
}

} // namespace Time_zone_oracle_test
