#include "common/text/Date_time.h"

#include "common/errors/Common_exceptions.h"
#include "common/text/c_locale.h"
#include "common/text/number_text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string_view>

namespace Vexa_runtimecore::Common {

namespace {

constexpr std::int64_t milliseconds_per_day = 86400000;
// The day number of 1970-01-01 in the calendar algorithm below (Julian day
// 2440587.5 plus 1524.5).
constexpr std::int64_t day_number_of_1970 = 2442112;
// The Julian-day epoch in milliseconds plus half a day.
constexpr std::int64_t julian_epoch_offset = 210866803200000;
constexpr std::int64_t first_gregorian_julian_day = 2299161;

[[noreturn]] void invalid_date()
{
    throw Invalid_argument_exception("Invalid date.");
}

// The part of [start, start + length) that lies inside the text.
std::string_view field(const std::string& text, std::size_t start, std::size_t length)
{
    if (start >= text.size())
        return {};
    return std::string_view(text).substr(start, length);
}

// A fixed-position integer field: blanks, an optional sign, then digits only.
// An absent field is 0.
std::int64_t integer_field(const std::string& text, std::size_t start, std::size_t length)
{
    const std::string_view characters = field(text, start, length);
    if (characters.empty())
        return 0;
    std::size_t i = 0;
    while (i < characters.size() && characters[i] == ' ')
        ++i;
    bool negative = false;
    if (i < characters.size() && (characters[i] == '+' || characters[i] == '-'))
        negative = characters[i++] == '-';
    if (i == characters.size())
        invalid_date();
    std::int64_t value = 0;
    for (; i < characters.size(); ++i) {
        if (characters[i] < '0' || characters[i] > '9')
            invalid_date();
        value = value * 10 + (characters[i] - '0');
    }
    return negative ? -value : value;
}

bool is_digit(char c)
{
    return c >= '0' && c <= '9';
}

// The seconds field (from character 17, at most 9 characters) in whole
// microseconds: the text's six decimals. Plain digits with at most six
// decimals are read exactly; any other form (blanks, a sign, an exponent)
// goes through the C library's reading.
std::int64_t seconds_field_microseconds(const std::string& text)
{
    const std::string_view characters = field(text, 17, 9);
    if (characters.empty())
        return 0;
    std::size_t i = 0;
    std::int64_t whole = 0;
    while (i < characters.size() && is_digit(characters[i]))
        whole = whole * 10 + (characters[i++] - '0');
    std::int64_t micro = 0;
    int decimals = 0;
    const std::size_t whole_digits = i;
    if (whole_digits > 0 && i < characters.size() && characters[i] == '.') {
        ++i;
        for (; i < characters.size() && is_digit(characters[i]) && decimals < 6; ++i, ++decimals)
            micro = micro * 10 + (characters[i] - '0');
    }
    const bool plain = whole_digits > 0
        && (i == characters.size()
            || !(is_digit(characters[i]) || characters[i] == '.' || characters[i] == 'e' || characters[i] == 'E'
                || characters[i] == 'x' || characters[i] == 'X'));
    std::int64_t microseconds;
    if (plain) {
        for (; decimals < 6; ++decimals)
            micro *= 10;
        microseconds = whole * 1000000 + micro;
    } else {
        double seconds = 0;
        if (string_to_double(characters.data(), static_cast<int>(characters.size()), seconds) == 0)
            invalid_date();
        if (!std::isfinite(seconds) || seconds >= 61)
            invalid_date();
        microseconds = std::llround(seconds * 1e6);
    }
    if (microseconds >= 61000000)
        invalid_date();
    return microseconds;
}

} // namespace

Date_time Date_time::from_iso_string(const std::string& text)
{
    std::int64_t year = integer_field(text, 0, 4);
    std::int64_t month = integer_field(text, 5, 2);
    const std::int64_t day = integer_field(text, 8, 2);
    std::int64_t hour = 0;
    std::int64_t minute = 0;
    std::int64_t microseconds = 0;
    if (text.size() > 10) {
        hour = integer_field(text, 11, 2);
        minute = integer_field(text, 14, 2);
        microseconds = seconds_field_microseconds(text);
    }
    if (month < 1 || month > 12 || day < 1 || day > 31 || hour > 24 || minute > 59)
        invalid_date();

    if (month <= 2) {
        year -= 1;
        month += 12;
    }
    std::int64_t correction = 0; // Julian before the reform
    const auto date_is_before = [&](std::int64_t y, std::int64_t m, std::int64_t d) {
        return year != y ? year < y : month != m ? month < m : day < d;
    };
    if (!date_is_before(1582, 10, 5)) {
        if (date_is_before(1582, 10, 15))
            invalid_date();
        const std::int64_t a = year / 100;
        correction = 2 - a + a / 4;
    }
    const std::int64_t day_number = (year + 4716) * 36525 / 100 + (month + 1) * 306001 / 10000 + day + correction;
    // Whole milliseconds, a fraction below one dropped. Taken through whole
    // microseconds (the text's six decimals): seconds * 1000 in floating point
    // falls just below the whole number for many texts ("01.001000" gives
    // 1000.9999…) and would lose a millisecond on every such round trip.
    const std::int64_t fraction_milliseconds = microseconds / 1000;
    return Date_time((day_number - day_number_of_1970) * milliseconds_per_day + (hour * 60 + minute) * 60000
        + fraction_milliseconds);
}

std::string Date_time::to_iso_string(bool ceil_seconds) const
{
    const std::int64_t c = milliseconds_ + julian_epoch_offset;
    std::int64_t z = c / milliseconds_per_day;
    double s = static_cast<double>(c % milliseconds_per_day) / 1000.0;
    if (ceil_seconds) {
        s = std::ceil(s);
        if (s >= 86400) { // the rounded second belongs to the next day
            s = 0;
            ++z;
        }
    }

    std::int64_t a = z;
    if (z >= first_gregorian_julian_day) {
        const auto alpha = static_cast<std::int64_t>(std::trunc((static_cast<double>(z) - 1867216.25) / 36524.25));
        a = z + 1 + alpha - alpha / 4;
    }
    const std::int64_t b = a + 1524;
    const auto cc = static_cast<std::int64_t>(std::trunc((static_cast<double>(b) - 122.1) / 365.25));
    const std::int64_t d = cc * 36525 / 100;
    const auto e = static_cast<std::int64_t>(std::trunc(static_cast<double>(b - d) / 30.6001));
    const std::int64_t day = b - d - static_cast<std::int64_t>(std::trunc(static_cast<double>(e) * 30.6001));
    const std::int64_t month = e < 14 ? e - 1 : e - 13;
    const std::int64_t year = e < 14 ? cc - 4716 : cc - 4715;

    const auto whole = static_cast<std::int64_t>(std::trunc(s));
    const double fraction = s - static_cast<double>(whole);
    const std::int64_t hour = whole / 3600;
    const std::int64_t minute = (whole - hour * 3600) / 60;
    const double seconds = static_cast<double>(whole - hour * 3600 - minute * 60) + fraction;

    char text[96];
    const locale_t previous = uselocale(c_locale());
    const int written = std::snprintf(text, sizeof text, "%04lld-%02lld-%02lldT%02lld:%02lld:%09.6f",
        static_cast<long long>(year), static_cast<long long>(month), static_cast<long long>(day),
        static_cast<long long>(hour), static_cast<long long>(minute), seconds);
    uselocale(previous);
    return std::string(text, static_cast<std::size_t>(std::clamp(written, 0, static_cast<int>(sizeof text) - 1)));
}

} // namespace Vexa_runtimecore::Common
