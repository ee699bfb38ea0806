#pragma once

#include <cstdint>
#include <string>

namespace Vexa_runtimecore::Common {

// A date as milliseconds since 1970-01-01T00:00:00, without a time zone, on the
// Gregorian calendar from 1582-10-15 and the Julian calendar before it (the ten
// days 1582-10-05 to 1582-10-14 do not exist). Its text form is ISO 8601 as
// stored in tables and definitions: 2015-07-04T10:20:30.250000.
class Date_time
{
public:
    constexpr Date_time() = default;
    constexpr explicit Date_time(std::int64_t milliseconds)
        : milliseconds_(milliseconds)
    { }

    constexpr std::int64_t milliseconds() const { return milliseconds_; }

    // Reads "YYYY-MM-DD" or "YYYY-MM-DDThh:mm:ss.ffffff" by fixed positions; the
    // separators are not examined and whatever follows the seconds (a zone
    // designator such as "Z") is ignored. A field that is cut short is read from
    // the characters present, one beyond the end of the text is 0. Raises
    // Invalid_argument_exception "Invalid date." for a date in the missing days
    // of October 1582 and for text that is not a date: a present field without
    // digits or with a character other than a digit (a leading sign or blank
    // excepted), month outside 1-12, day outside 1-31, hour above 24, minute
    // above 59, seconds of 61 or more. The seconds keep whole milliseconds,
    // read to the microsecond first, so written text reads back exactly.
    static Date_time from_iso_string(const std::string& text);

    // 26 characters, seconds with six decimals; with ceil_seconds the seconds
    // are rounded up to a whole second, carrying into the next day at midnight.
    // Years outside 0-9999 are written wider (as "%04lld" writes them) and are
    // not read back.
    std::string to_iso_string(bool ceil_seconds) const;

private:
    std::int64_t milliseconds_ = 0;
};

} // namespace Vexa_runtimecore::Common
