#pragma once

#include <cstdint>
#include <string_view>

namespace Vexa_runtimecore::Geodatabase {

// The daylight-saving and standard offsets of the zones that Windows zone
// names map to, from the tzdata built into the engine. Zone 0 is no zone:
// offsets 0. Past its last listed change, a zone's last rule goes on for
// every later year.
class Time_zone_rules
{
public:
    // By zone or link name; 0 for a name not in the list.
    static std::int32_t zone_number(std::string_view name);
    // One of the 99 Windows zone names, compared exactly; 0 for any other
    // text and for "UTC".
    static std::int32_t zone_number_for_windows_name(std::string_view name);
    // Seconds east of Greenwich at the UTC instant; local civil time is
    // utc_seconds + std_offset + dst.
    static void get_offsets(std::int32_t zone, std::int64_t utc_seconds, std::int32_t& dst, std::int32_t& std_offset);

    // Milliseconds; seconds divide towards zero. A local time in the hour
    // that daylight-saving time skips or repeats converts through the
    // standard offset first, then the daylight-saving offset at the result.
    static std::int64_t utc_to_local(std::int32_t zone, std::int64_t utc_ms);
    static std::int64_t local_to_utc(std::int32_t zone, std::int64_t local_ms);

    // Of the tzdata the rules were generated from, such as "2025b".
    static const char* tzdata_version();
};

} // namespace Vexa_runtimecore::Geodatabase
