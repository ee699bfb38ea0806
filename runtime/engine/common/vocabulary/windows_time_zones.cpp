/*
 * Maps Windows time-zone names to IANA identifiers through one constant table, searched from the
 * top on each lookup. Two further functions expose the row count and the Windows name at a
 * position, so a caller can walk the table and feed each name back into the lookup. Nothing is
 * allocated or changed after compilation, which lets any number of threads call these functions
 * without locking. The strings handed out are literals that live as long as the program, so
 * callers keep the pointers freely and must not free them.
 */
#include "common/vocabulary/windows_time_zones.h"

#include <iterator>

namespace Vexa_runtimecore::Common {

namespace {

// One pairing of the table. Both members point to string literals, so a row owns nothing and the
// whole table can be a compile-time constant.
struct Time_zone_row
{
    // The search key. It has to match the recorded name character for character, including the
    // periods and parentheses, as in "E. South America Standard Time" or "Central Standard Time
    // (Mexico)".
    const char* windows_name;
    // The result of a lookup. In the "Etc" identifiers the sign runs opposite to the Windows name,
    // because they count hours west of Greenwich as positive: "UTC-11" pairs with "Etc/GMT+11",
    // and "UTC+12" with "Etc/GMT-12". Making the signs agree would move those zones to the other
    // side of UTC.
    const char* iana_identifier;
};

// The default-territory rows of the CLDR Windows-zones mapping in CLDR's order
// and with CLDR's forms of the identifiers at the time networks were built
// ("Asia/Calcutta", "America/Godthab"). Fixed: stored networks name these, so
// a newer mapping must not replace it.
constexpr Time_zone_row time_zone_rows[] = {
    { "Dateline Standard Time", "Etc/GMT+12" },
    { "UTC-11", "Etc/GMT+11" },
    { "Hawaiian Standard Time", "Pacific/Honolulu" },
    { "Alaskan Standard Time", "America/Anchorage" },
    { "Pacific Standard Time (Mexico)", "America/Santa_Isabel" },
    { "Pacific Standard Time", "America/Los_Angeles" },
    { "US Mountain Standard Time", "America/Phoenix" },
    { "Mountain Standard Time (Mexico)", "America/Chihuahua" },
    { "Mountain Standard Time", "America/Denver" },
    { "Central America Standard Time", "America/Guatemala" },
    { "Central Standard Time", "America/Chicago" },
    { "Central Standard Time (Mexico)", "America/Mexico_City" },
    { "Canada Central Standard Time", "America/Regina" },
    { "SA Pacific Standard Time", "America/Bogota" },
    { "Eastern Standard Time", "America/New_York" },
    { "US Eastern Standard Time", "America/Indianapolis" },
    { "Venezuela Standard Time", "America/Caracas" },
    { "Paraguay Standard Time", "America/Asuncion" },
    { "Atlantic Standard Time", "America/Halifax" },
    { "Central Brazilian Standard Time", "America/Cuiaba" },
    { "SA Western Standard Time", "America/La_Paz" },
    { "Pacific SA Standard Time", "America/Santiago" },
    { "Newfoundland Standard Time", "America/St_Johns" },
    { "E. South America Standard Time", "America/Sao_Paulo" },
    { "Argentina Standard Time", "America/Buenos_Aires" },
    { "SA Eastern Standard Time", "America/Cayenne" },
    { "Greenland Standard Time", "America/Godthab" },
    { "Montevideo Standard Time", "America/Montevideo" },
    { "Bahia Standard Time", "America/Bahia" },
    { "UTC-02", "Etc/GMT+2" },
    { "Azores Standard Time", "Atlantic/Azores" },
    { "Cape Verde Standard Time", "Atlantic/Cape_Verde" },
    { "Morocco Standard Time", "Africa/Casablanca" },
    { "UTC", "Etc/GMT" },
    { "GMT Standard Time", "Europe/London" },
    { "Greenwich Standard Time", "Atlantic/Reykjavik" },
    { "W. Europe Standard Time", "Europe/Berlin" },
    { "Central Europe Standard Time", "Europe/Budapest" },
    { "Romance Standard Time", "Europe/Paris" },
    { "Central European Standard Time", "Europe/Warsaw" },
    { "W. Central Africa Standard Time", "Africa/Lagos" },
    { "Namibia Standard Time", "Africa/Windhoek" },
    { "Jordan Standard Time", "Asia/Amman" },
    { "GTB Standard Time", "Europe/Bucharest" },
    { "Middle East Standard Time", "Asia/Beirut" },
    { "Egypt Standard Time", "Africa/Cairo" },
    { "Syria Standard Time", "Asia/Damascus" },
    { "E. Europe Standard Time", "Asia/Nicosia" },
    { "South Africa Standard Time", "Africa/Johannesburg" },
    { "FLE Standard Time", "Europe/Kiev" },
    { "Turkey Standard Time", "Europe/Istanbul" },
    { "Israel Standard Time", "Asia/Jerusalem" },
    { "Arabic Standard Time", "Asia/Baghdad" },
    { "Kaliningrad Standard Time", "Europe/Kaliningrad" },
    { "Arab Standard Time", "Asia/Riyadh" },
    { "E. Africa Standard Time", "Africa/Nairobi" },
    { "Iran Standard Time", "Asia/Tehran" },
    { "Arabian Standard Time", "Asia/Dubai" },
    { "Azerbaijan Standard Time", "Asia/Baku" },
    { "Russian Standard Time", "Europe/Moscow" },
    { "Mauritius Standard Time", "Indian/Mauritius" },
    { "Georgian Standard Time", "Asia/Tbilisi" },
    { "Caucasus Standard Time", "Asia/Yerevan" },
    { "Afghanistan Standard Time", "Asia/Kabul" },
    { "Pakistan Standard Time", "Asia/Karachi" },
    { "West Asia Standard Time", "Asia/Tashkent" },
    { "India Standard Time", "Asia/Calcutta" },
    { "Sri Lanka Standard Time", "Asia/Colombo" },
    { "Nepal Standard Time", "Asia/Katmandu" },
    { "Central Asia Standard Time", "Asia/Almaty" },
    { "Bangladesh Standard Time", "Asia/Dhaka" },
    { "Ekaterinburg Standard Time", "Asia/Yekaterinburg" },
    { "Myanmar Standard Time", "Asia/Rangoon" },
    { "SE Asia Standard Time", "Asia/Bangkok" },
    { "N. Central Asia Standard Time", "Asia/Novosibirsk" },
    { "China Standard Time", "Asia/Shanghai" },
    { "North Asia Standard Time", "Asia/Krasnoyarsk" },
    { "Singapore Standard Time", "Asia/Singapore" },
    { "W. Australia Standard Time", "Australia/Perth" },
    { "Taipei Standard Time", "Asia/Taipei" },
    { "Ulaanbaatar Standard Time", "Asia/Ulaanbaatar" },
    { "North Asia East Standard Time", "Asia/Irkutsk" },
    { "Tokyo Standard Time", "Asia/Tokyo" },
    { "Korea Standard Time", "Asia/Seoul" },
    { "Cen. Australia Standard Time", "Australia/Adelaide" },
    { "AUS Central Standard Time", "Australia/Darwin" },
    { "E. Australia Standard Time", "Australia/Brisbane" },
    { "AUS Eastern Standard Time", "Australia/Sydney" },
    { "West Pacific Standard Time", "Pacific/Port_Moresby" },
    { "Tasmania Standard Time", "Australia/Hobart" },
    { "Yakutsk Standard Time", "Asia/Yakutsk" },
    { "Central Pacific Standard Time", "Pacific/Guadalcanal" },
    { "Vladivostok Standard Time", "Asia/Vladivostok" },
    { "New Zealand Standard Time", "Pacific/Auckland" },
    { "UTC+12", "Etc/GMT-12" },
    { "Fiji Standard Time", "Pacific/Fiji" },
    { "Magadan Standard Time", "Asia/Magadan" },
    { "Tonga Standard Time", "Pacific/Tongatapu" },
    { "Samoa Standard Time", "Pacific/Apia" },
};

} // namespace

std::size_t windows_time_zone_count()
{
    // Taken from the array itself, so it follows the table when rows change. Valid positions run
    // from 0 to one less than this value.
    return std::size(time_zone_rows);
}

const char* windows_time_zone_name(std::size_t index)
{
    // The bound is tested before the row is read, so a position equal to the count gives nullptr
    // instead of reading past the array. The index is unsigned, so a negative number converted to
    // it becomes very large and ends up here too.
    return index < std::size(time_zone_rows) ? time_zone_rows[index].windows_name : nullptr;
}

const char* windows_time_zone_to_iana(std::string_view windows_name)
{
    // Stops at the first match. A linear scan is enough for a table this small, and it leaves the
    // rows free to stay in their published order instead of being sorted by name.
    for (const Time_zone_row& row : time_zone_rows) {
        // Compares whole texts, length included. "Pacific Standard Time" therefore passes over the
        // earlier row "Pacific Standard Time (Mexico)" and yields "America/Los_Angeles" from the
        // next one.
        if (windows_name == row.windows_name)
            return row.iana_identifier;
    }
    // An empty text ends here, as does one that differs only in case, such as "utc". Callers must
    // test for nullptr before building a string from the result.
    return nullptr;
}

} // namespace Vexa_runtimecore::Common
