/*
 * Joins the daylight and standard offsets that Time_zone_rules::get_offsets reports separately
 * into one number, and holds a fixed list of zone names beside it. The function works on a numeric
 * zone and the list holds text, so nothing here links one to the other. The function is inline and
 * the array constexpr, so several test sources can include the header without clashing
 * definitions. The names are plain character pointers and must be compared by their text, not with
 * ==.
 */
#pragma once

// What the time-zone tests share: the published Windows zone names and the
// whole offset of a zone.

#include "network_analyst/network/Time_zone_rules.h"

#include <cstdint>

// The whole offset east of the zone at the UTC second.
inline std::int32_t total_offset(std::int32_t zone, std::int64_t t)
{
    // The results come back through these two arguments, daylight first. Both have the same type,
    // so the compiler would not notice them swapped, and neither would the sum below.
    std::int32_t dst = 0;
    std::int32_t std_offset = 0;
    Vexa_runtimecore::Geodatabase::Time_zone_rules::get_offsets(zone, t, dst, std_offset);
    // The parts are added with their signs: a zone five hours west with one hour of daylight time
    // gives minus four hours, and one an hour east with the same gives two.
    return std_offset + dst;
}

// The 99 Windows zone names, in the order they are published.
constexpr const char* windows_zone_names[] = { "Dateline Standard Time", "UTC-11", "Hawaiian Standard Time",
    "Alaskan Standard Time", "Pacific Standard Time (Mexico)", "Pacific Standard Time", "US Mountain Standard Time",
    "Mountain Standard Time (Mexico)", "Mountain Standard Time", "Central America Standard Time",
    "Central Standard Time", "Central Standard Time (Mexico)", "Canada Central Standard Time",
    "SA Pacific Standard Time", "Eastern Standard Time", "US Eastern Standard Time", "Venezuela Standard Time",
    "Paraguay Standard Time", "Atlantic Standard Time", "Central Brazilian Standard Time", "SA Western Standard Time",
    "Pacific SA Standard Time", "Newfoundland Standard Time", "E. South America Standard Time",
    "Argentina Standard Time", "SA Eastern Standard Time", "Greenland Standard Time", "Montevideo Standard Time",
    "Bahia Standard Time", "UTC-02", "Azores Standard Time", "Cape Verde Standard Time", "Morocco Standard Time", "UTC",
    "GMT Standard Time", "Greenwich Standard Time", "W. Europe Standard Time", "Central Europe Standard Time",
    "Romance Standard Time", "Central European Standard Time", "W. Central Africa Standard Time",
    "Namibia Standard Time", "Jordan Standard Time", "GTB Standard Time", "Middle East Standard Time",
    "Egypt Standard Time", "Syria Standard Time", "E. Europe Standard Time", "South Africa Standard Time",
    "FLE Standard Time", "Turkey Standard Time", "Israel Standard Time", "Arabic Standard Time",
    "Kaliningrad Standard Time", "Arab Standard Time", "E. Africa Standard Time", "Iran Standard Time",
    "Arabian Standard Time", "Azerbaijan Standard Time", "Russian Standard Time", "Mauritius Standard Time",
    "Georgian Standard Time", "Caucasus Standard Time", "Afghanistan Standard Time", "Pakistan Standard Time",
    "West Asia Standard Time", "India Standard Time", "Sri Lanka Standard Time", "Nepal Standard Time",
    "Central Asia Standard Time", "Bangladesh Standard Time", "Ekaterinburg Standard Time", "Myanmar Standard Time",
    "SE Asia Standard Time", "N. Central Asia Standard Time", "China Standard Time", "North Asia Standard Time",
    "Singapore Standard Time", "W. Australia Standard Time", "Taipei Standard Time", "Ulaanbaatar Standard Time",
    "North Asia East Standard Time", "Tokyo Standard Time", "Korea Standard Time", "Cen. Australia Standard Time",
    "AUS Central Standard Time", "E. Australia Standard Time", "AUS Eastern Standard Time",
    "West Pacific Standard Time", "Tasmania Standard Time", "Yakutsk Standard Time", "Central Pacific Standard Time",
    "Vladivostok Standard Time", "New Zealand Standard Time", "UTC+12", "Fiji Standard Time", "Magadan Standard Time",
    "Tonga Standard Time", "Samoa Standard Time" };
