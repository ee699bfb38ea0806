/*
 * Converts points to GEOREF texts and back. Writing turns each coordinate into minutes from the
 * south-west corner of the world, and coordinate splits that into a 15-degree zone, a degree,
 * whole minutes and a decimal part, which become four letters and two digit groups. Reading first
 * trims and upper-cases the text, then reverses the sum. Longitude and latitude alternate in the
 * letters, while all longitude digits come before the latitude digits. Letters are looked up by
 * their position in the zone and degree tables, which both directions share.
 */
#include "projection/notation/pe_area_reference.h"

#include "projection/notation/pe_area_reference_input.h"
#include "projection/notation/pe_notation_input.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace {

constexpr char longitude_zones[] = "ABCDEFGHJKLMNPQRSTUVWXYZ";
constexpr char latitude_zones[] = "ABCDEFGHJKLM";
constexpr char degree_letters[] = "ABCDEFGHJKLMNPQ";
constexpr int georef_max_text = 63;

int clamp_digits(int digits)
{
    return digits < 2 ? 2 : (digits > 9 ? 9 : digits);
}

long long power_of_ten(int exponent)
{
    long long value = 1;
    while (exponent-- > 0)
        value *= 10;
    return value;
}

// 10^(e - 15), e the integer part of log10(value), one less when that
// logarithm is not positive (-1 for 0). Minutes from the origin lie below
// 21601, so comparisons find e without a logarithm in all but tiny values.
double nudge(double value)
{
    if (value > 1.0 && value < 100000.0) {
        if (value >= 10000.0)
            return 1e-11;
        if (value >= 1000.0)
            return 1e-12;
        if (value >= 100.0)
            return 1e-13;
        return value >= 10.0 ? 1e-14 : 1e-15;
    }
    const double logarithm = std::log10(value);
    // The test on value comes before the cast because log10(0) is minus infinity, which has no int
    // value.
    const int e = value > 0.0 ? static_cast<int>(logarithm) - 1 : -1;
    return std::pow(10.0, e - 15);
}

// One coordinate in minutes from its origin: the zone and degree letters'
// indices, the minutes in the degree (60 at the far edge) and the
// sub-minute part.
struct Coordinate
{
    int zone;
    int degree;
    int minutes;
    long long fraction;
};

Coordinate coordinate(double value, int last_zone, long long sub, double half)
{
    // Half a unit of the last digit when rounding, zero when truncating, so the truncation below
    // serves both modes and a rounding carry moves through minutes, degree and zone by itself.
    value += half;
    const double whole = std::trunc(value);
    // A hair below a boundary must not lose a unit to the subtraction.
    long long fraction = static_cast<long long>((value - whole + nudge(value)) * static_cast<double>(sub));
    Coordinate c {};
    // The far edge has no zone of its own. Longitude 180 is 21600 minutes: zone 24 is held at 23,
    // degree 15 at 14, and the minutes come out as 60 for write_minutes to handle.
    c.zone = static_cast<int>(value / 900.0);
    c.zone = c.zone > last_zone ? last_zone : c.zone;
    c.degree = static_cast<int>((value - c.zone * 900.0) / 60.0);
    c.degree = c.degree > 14 ? 14 : c.degree;
    c.minutes = static_cast<int>(whole) - (c.zone * 15 + c.degree) * 60;
    // The limit is sub itself. The nudge can lift a fraction just below one minute up to a full
    // sub units, which has to become one more minute and not an extra digit.
    const auto limit = static_cast<long long>(0.5 / static_cast<double>(sub) + static_cast<double>(sub));
    if (fraction >= limit) {
        ++c.minutes;
        fraction = 0;
    }
    c.fraction = fraction;
    return c;
}

// "MM" then the sub-minute digits; minute 60 (the far edge, or a carry at
// the end of a degree) stays in its cell as 59 and nines.
char* write_minutes(char* out, const Coordinate& c, int digits)
{
    // digits counts the two minute digits too, so at least 2 is required; clamp_digits sees to
    // that.
    const int extra = digits - 2;
    int minutes = c.minutes;
    long long fraction = c.fraction;
    if (minutes >= 60) {
        minutes = 59;
        fraction = power_of_ten(extra) - 1;
    }
    *out++ = static_cast<char>('0' + minutes / 10);
    *out++ = static_cast<char>('0' + minutes % 10);
    // Filled from the last digit backwards, which keeps leading zeros: a fraction of 5 in two
    // places is written 05.
    for (int i = extra - 1; i >= 0; --i) {
        out[i] = static_cast<char>('0' + fraction % 10);
        fraction /= 10;
    }
    return out + extra;
}

void write_georef(double lon, double lat, int digits, bool round, char* out)
{
    pe_area_reference_clamp(lon, lat, 90.0);
    // Units of the last digit in one minute: four digits give 100, so rounding adds 0.005 minutes.
    const long long sub = power_of_ten(digits - 2);
    const double half = round ? 0.5 / static_cast<double>(sub) : 0.0;
    // The offsets are 180 and 90 degrees in minutes, which makes both values start at zero. For
    // longitude 10.5 this is 11430: zone 12 (N), degree 10 (L), minute 30.
    const Coordinate x = coordinate(lon * 60.0 + 10800.0, 23, sub, half);
    const Coordinate y = coordinate(lat * 60.0 + 5400.0, 11, sub, half);
    out[0] = longitude_zones[x.zone];
    out[1] = latitude_zones[y.zone];
    out[2] = degree_letters[x.degree];
    out[3] = degree_letters[y.degree];
    char* end = write_minutes(out + 4, x, digits);
    end = write_minutes(end, y, digits);
    *end = '\0';
}

int georef_index_of(const char* letters, char c)
{
    // Without the test, strchr would match the terminator and give a null character an index.
    const char* at = c != '\0' ? std::strchr(letters, c) : nullptr;
    return at != nullptr ? static_cast<int>(at - letters) : -1;
}

bool read_georef(const char* text, double& lon, double& lat)
{
    char copy[georef_max_text + 1];
    std::size_t length = 0;
    // Stops at the size of the copy, so only the first 63 characters of a longer text are read.
    for (; text[length] != '\0' && length < georef_max_text; ++length) {
        const char c = text[length];
        copy[length] = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    }
    copy[length] = '\0';
    while (length > 0 && std::strchr(" \t\n\r\f\v", copy[length - 1]) != nullptr)
        copy[--length] = '\0';
    // Anything before the first zone letter is skipped, so start[0] is a valid zone and lon_zone
    // needs no check below. A text with no such letter ends up empty and fails the size test.
    const char* start = copy;
    while (*start != '\0' && georef_index_of(longitude_zones, *start) < 0)
        ++start;
    const std::size_t size = std::strlen(start);
    // Four letters plus two groups of 2 to 9 digits; an odd digit count is refused below, since
    // the groups must be equally long.
    if (size < 8 || size > 22)
        return false;
    const int lon_zone = georef_index_of(longitude_zones, start[0]);
    const int lat_zone = georef_index_of(latitude_zones, start[1]);
    const int lon_degree = georef_index_of(degree_letters, start[2]);
    const int lat_degree = georef_index_of(degree_letters, start[3]);
    if (lat_zone < 0 || lon_degree < 0 || lat_degree < 0)
        return false;
    const int digits = static_cast<int>(size) - 4;
    if (digits % 2 != 0)
        return false;
    for (int i = 4; i < static_cast<int>(size); ++i)
        if (start[i] < '0' || start[i] > '9')
            return false;
    // The first half of the digits is longitude, the second latitude, each read as one integer in
    // units of its last digit.
    const int half = digits / 2;
    long long lon_minutes = 0;
    long long lat_minutes = 0;
    for (int i = 0; i < half; ++i) {
        lon_minutes = lon_minutes * 10 + (start[4 + i] - '0');
        lat_minutes = lat_minutes * 10 + (start[4 + half + i] - '0');
    }
    // Minutes of 60 or more would land in another cell.
    const long long sixty = 60 * power_of_ten(half - 2);
    // With four digits per coordinate the bound is 6000, so 5999 (59.99 minutes) is the largest
    // accepted.
    if (lon_minutes >= sixty || lat_minutes >= sixty)
        return false;
    // Turns those units into degrees: with four digits, 3050 is 30.50 minutes, or about 0.508333
    // degrees. NGAA0000 has zones 12 and 6 and reads as 0, 0.
    const double scale = std::pow(10.0, 2 - half) / 60.0;
    lon = lon_zone * 15 - 180 + lon_degree + static_cast<double>(lon_minutes) * scale;
    lat = lat_zone * 15 - 90 + lat_degree + static_cast<double>(lat_minutes) * scale;
    return true;
}

} // namespace

int pe_lonlat_to_georef(const pe_geogcs* gcs, int count, const double* points, int digits, int round, char** strings)
{
    if (points == nullptr || strings == nullptr || count < 0)
        return 0;
    const double factor = pe_notation_factor(gcs);
    const int d = clamp_digits(digits);
    int written = 0;
    for (int i = 0; i < count; ++i) {
        if (strings[i] == nullptr)
            continue;
        // Cleared before the point is checked, so a refused point leaves an empty text. The buffer
        // needs pe_georef_length(digits) characters plus the terminator.
        strings[i][0] = '\0';
        double lon = 0.0;
        double lat = 0.0;
        if (!pe_notation_degrees(points + 2 * i, factor, lon, lat))
            continue;
        write_georef(lon, lat, d, round != 0, strings[i]);
        ++written;
    }
    return written;
}

int pe_georef_to_lonlat(const pe_geogcs* gcs, int count, const char* const* strings, double* points)
{
    if (points == nullptr || strings == nullptr || count < 0)
        return 0;
    const double factor = pe_notation_factor(gcs);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    int read = 0;
    for (int i = 0; i < count; ++i) {
        // NaN goes in first and is replaced only after a successful read, so a rejected text never
        // leaves old values in its pair.
        points[2 * i] = nan;
        points[2 * i + 1] = nan;
        double lon = 0.0;
        double lat = 0.0;
        if (strings[i] == nullptr || strings[i][0] == '\0' || !read_georef(strings[i], lon, lat))
            continue;
        points[2 * i] = pe_notation_from_degrees(lon, factor);
        points[2 * i + 1] = pe_notation_from_degrees(lat, factor);
        ++read;
    }
    return read;
}
