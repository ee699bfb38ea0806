/*
 * Finds zone numbers by name and works out a zone's standard and daylight-saving offsets at an
 * instant from built-in tables. Instants before a zone's rule start are looked up in its list of
 * periods; later ones are computed from yearly change rules. The conversions between UTC and local
 * milliseconds both rest on that offset lookup. Nothing here keeps state between calls.
 */
#include "network_analyst/network/Time_zone_rules.h"

#include "network_analyst/network/time_zone_rules_data.h"

#include <algorithm>

namespace Vexa_runtimecore::Geodatabase {

namespace {

using namespace Time_zone_data;

constexpr std::int64_t seconds_per_day = 86400;

bool is_leap_year(std::int64_t year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// Days from 1970-01-01 to the first of January of the year (proleptic
// Gregorian calendar).
std::int64_t days_before_year(std::int64_t year)
{
    // Counts leap days up to the year before: for 1973 this gives 1095 + 1 = 1096, the extra day
    // being that of 1972.
    const std::int64_t y = year - 1;
    return 365 * (year - 1970) + (y / 4 - 1969 / 4) - (y / 100 - 1969 / 100) + (y / 400 - 1969 / 400);
}

// The calendar year of a UTC instant.
std::int64_t year_of(std::int64_t seconds)
{
    std::int64_t days = seconds / seconds_per_day;
    // Rounds down rather than towards zero, so that one second before the epoch falls on day -1,
    // in 1969.
    if (seconds % seconds_per_day < 0)
        --days;
    // Dividing by 366 gives a close first guess, which the two loops then move to the exact year.
    std::int64_t year = 1970 + days / 366;
    while (days_before_year(year + 1) <= days)
        ++year;
    while (days_before_year(year) > days)
        --year;
    return year;
}

constexpr std::int32_t days_before_month[2][13] = {
    { 0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365 },
    { 0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366 },
};

// The local clock instant of the change in the year, as seconds since the
// epoch of that clock.
std::int64_t change_instant(const Change& change, std::int64_t year)
{
    const bool leap = is_leap_year(year);
    std::int64_t day = days_before_year(year);
    switch (change.kind) {
    case 1:
        // Day numbers start at 1 and never count 29 February: day 60 is 1 March in every year,
        // hence the extra day in leap years.
        day += change.day - 1 + (leap && change.day >= 60 ? 1 : 0);
        break;
    case 2:
        // Day numbers start at 0 and do count 29 February.
        day += change.day;
        break;
    default: {
        const std::int32_t month = change.month;
        day += days_before_month[leap][month - 1];
        // The weekday of the month's first day (1970-01-01 was a Thursday).
        const std::int64_t first_weekday = ((day % 7) + 7 + 4) % 7;
        // Weekday 0 is Sunday. For week 2, Sunday, March 2025, the month begins on a Saturday (6),
        // so the offset is 1, then 8: 9 March. Week 5 stops at the last such weekday in the month,
        // here 30 March.
        std::int64_t offset = (change.weekday - first_weekday + 7) % 7;
        const std::int32_t month_days = days_before_month[leap][month] - days_before_month[leap][month - 1];
        for (std::int32_t week = 1; week < change.week && offset + 7 < month_days; ++week)
            offset += 7;
        day += offset;
        break;
    }
    }
    return day * seconds_per_day + change.seconds;
}

void rule_offsets(const Zone& zone, std::int64_t t, std::int32_t& dst, std::int32_t& std_offset)
{
    std_offset = zone.standard;
    dst = 0;
    if (!zone.has_daylight)
        return;
    const std::int64_t year = year_of(t);
    // Each change is given on the clock in force just before it, so the start is taken back to UTC
    // with the standard offset and the end with the full daylight offset.
    const std::int64_t start = change_instant(zone.daylight_start, year) - zone.standard;
    const std::int64_t end = change_instant(zone.daylight_end, year) - zone.daylight_offset;
    // Southern zones start daylight-saving time late in the year.
    const bool in_daylight = start > end ? (t < end || t >= start) : (t >= start && t < end);
    if (in_daylight)
        dst = zone.daylight_offset - zone.standard;
}

} // namespace

std::int32_t Time_zone_rules::zone_number(std::string_view name)
{
    const Zone_name* begin = zone_names;
    const Zone_name* end = zone_names + zone_name_count;
    // The binary search needs zone_names to stay sorted by name in plain character order.
    const Zone_name* found = std::lower_bound(begin, end, name,
        [](const Zone_name& entry, std::string_view key) { return std::string_view(entry.name) < key; });
    return found != end && std::string_view(found->name) == name ? found->zone : 0;
}

std::int32_t Time_zone_rules::zone_number_for_windows_name(std::string_view name)
{
    for (std::size_t i = 0; i < windows_zone_count; ++i)
        if (name == windows_zones[i].name)
            return windows_zones[i].zone;
    return 0;
}

void Time_zone_rules::get_offsets(
    std::int32_t zone, std::int64_t utc_seconds, std::int32_t& dst, std::int32_t& std_offset)
{
    dst = 0;
    std_offset = 0;
    if (zone < 1 || static_cast<std::size_t>(zone) > zone_count)
        return;
    // Zone numbers start at 1, since 0 stands for no zone.
    const Zone& rules = zones[zone - 1];
    if (utc_seconds >= rules.rule_start) {
        rule_offsets(rules, utc_seconds, dst, std_offset);
        return;
    }
    const Period* first = periods + rules.first;
    // Searching from the second period keeps the step back by one inside the zone's own range. An
    // instant equal to a period's start belongs to that period.
    const Period* last = periods + rules.end;
    // The first period starts at the minimum instant, so one always holds.
    const Period* period = std::upper_bound(first + 1, last, utc_seconds, [](std::int64_t t, const Period& entry) {
        return t < entry.start;
    }) - 1;
    std_offset = period->standard;
    dst = period->daylight;
}

std::int64_t Time_zone_rules::utc_to_local(std::int32_t zone, std::int64_t utc_ms)
{
    std::int32_t dst = 0;
    std::int32_t std_offset = 0;
    get_offsets(zone, utc_ms / 1000, dst, std_offset);
    return utc_ms + (static_cast<std::int64_t>(std_offset) + dst) * 1000;
}

std::int64_t Time_zone_rules::local_to_utc(std::int32_t zone, std::int64_t local_ms)
{
    std::int32_t dst = 0;
    std::int32_t std_offset = 0;
    // Reads the local time as if it were UTC, just to get the standard offset; the second lookup
    // replaces dst. With standard -18000 and daylight 3600, noon in July becomes 17:00, then 16:00
    // UTC. A time in the repeated hour resolves to its later, standard-time reading.
    get_offsets(zone, local_ms / 1000, dst, std_offset);
    const std::int64_t standard_ms = local_ms - static_cast<std::int64_t>(std_offset) * 1000;
    std::int32_t ignored = 0;
    get_offsets(zone, standard_ms / 1000, dst, ignored);
    return standard_ms - static_cast<std::int64_t>(dst) * 1000;
}

const char* Time_zone_rules::tzdata_version()
{
    return Time_zone_data::tzdata_version;
}

} // namespace Vexa_runtimecore::Geodatabase
