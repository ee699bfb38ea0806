#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>

// The time-zone rules built into the engine, generated from tzdata by
// scripts/generate-time-zone-rules (time_zone_rules_data.cpp names the
// version). Zone numbers count from 1 in the order of the zones below.
namespace Vexa_runtimecore::Geodatabase::Time_zone_data {

constexpr std::int64_t minimum_instant = std::numeric_limits<std::int64_t>::min();

// From start (UTC seconds) until the next period of the zone; offsets in
// seconds east of Greenwich.
struct Period
{
    std::int64_t start;
    std::int32_t standard;
    std::int32_t daylight;
};

// The day and time of a change of the zone's last rule: kind 0 is the week-th
// weekday (0 Sunday; week 5 the last) of month, kind 1 the day-th day of the
// year (1-365) without February 29, kind 2 the day-th day of the year from
// 0 counting February 29; seconds after local midnight of that day.
struct Change
{
    std::int32_t kind;
    std::int32_t month;
    std::int32_t week;
    std::int32_t weekday;
    std::int32_t day;
    std::int32_t seconds;
};

// Periods [first, end) of the zone, then from rule_start on its last rule,
// which continues for every later year.
struct Zone
{
    const char* name;
    std::uint32_t first;
    std::uint32_t end;
    std::int64_t rule_start;
    std::int32_t standard;
    bool has_daylight;
    // The whole offset east while daylight-saving time is in force.
    std::int32_t daylight_offset;
    Change daylight_start;
    Change daylight_end;
};

// Sorted by name: every zone and every link name of a zone.
struct Zone_name
{
    const char* name;
    std::int32_t zone;
};

// In the order of the published list; zone 0 for "UTC".
struct Windows_zone
{
    const char* name;
    std::int32_t zone;
};

extern const char* const tzdata_version;
extern const Period periods[];
extern const Zone zones[];
extern const Zone_name zone_names[];
extern const Windows_zone windows_zones[];
extern const std::size_t zone_count;
extern const std::size_t zone_name_count;
extern const std::size_t windows_zone_count;

} // namespace Vexa_runtimecore::Geodatabase::Time_zone_data
