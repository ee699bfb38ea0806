/*
 * Turns longitude-latitude points into latitude-first text in one of three forms. The entry points
 * differ only in the Form they hand to write_all, which settles the unit factor and precision once
 * and has write_point fill each caller buffer. write_point takes the hemisphere letters and
 * formats absolute degrees, which split first breaks into components for the minute and second
 * forms. Rounding is settled in split, before the final formatting, because a carry has to reach
 * the minutes and degrees.
 */
#include "projection/notation/pe_angle_notation.h"

#include "common/text/c_locale.h"
#include "projection/math/pe_closeness.h"
#include "projection/notation/pe_notation_input.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

enum class Form { degrees, minutes, seconds };

// A component as it will print: rounded to p decimals. Printing decides,
// not a tolerance, so no written field can read 60.
double printed(double value, int p)
{
    // snprintf follows the thread's locale while strtod_l reads with the C locale, so this has to
    // run after write_point has switched locales; a decimal comma would end the reading early.
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", p, value);
    return strtod_l(text, nullptr, Vexa_runtimecore::Common::c_locale());
}

// Whole degrees, whole minutes and the last component of |value|, carried
// so that the last component prints below 60 and the minutes stay below 60.
struct Parts
{
    int degrees;
    int minutes;
    double last;
};

// Expects a value of zero or more. In the minutes form with two decimals, 29.99995 leaves 59.997,
// which prints as 60.00, so the result is 30 degrees and 0 minutes.
Parts split(double value, Form form, int p)
{
    Parts parts { static_cast<int>(std::trunc(value)), 0, 0.0 };
    const double minutes = (value - parts.degrees) * 60.0;
    if (form == Form::minutes) {
        parts.last = minutes;
        if (printed(parts.last, p) >= 60.0) {
            parts.last = 0.0;
            ++parts.degrees;
        }
        return parts;
    }
    parts.minutes = static_cast<int>(std::trunc(minutes));
    parts.last = (minutes - parts.minutes) * 60.0;
    if (printed(parts.last, p) >= 60.0) {
        parts.last = 0.0;
        // The carry can pass both levels: 12.99999 without decimals gives 59 minutes and 59.964
        // seconds, which print as 60, and ends as 13 0 0.
        if (++parts.minutes == 60) {
            parts.minutes = 0;
            ++parts.degrees;
        }
    }
    return parts;
}

int clamp_precision(int precision)
{
    return precision < 0 ? 0 : (precision > 16 ? 16 : precision);
}

// Formats into the caller's text, which holds the form's longest text.
int write_point(const double* point, double factor, Form form, int p, char* out)
{
    double lon = 0.0;
    double lat = 0.0;
    out[0] = '\0';
    if (!pe_notation_degrees(point, factor, lon, lat))
        return 0;
    // The latitude is clamped in radians, as it was given.
    double lat_radians = point[1] * factor;
    if (std::fabs(lat_radians) > PE_PI2)
        lat_radians = lat_radians > 0.0 ? PE_PI2 : -PE_PI2;
    lat = lat_radians * PE_RADIANS_TO_DEGREES;
    // The letters have to be chosen before fabs removes the signs; zero counts as N and E.
    const char ns = lat >= 0.0 ? 'N' : 'S';
    const char ew = lon >= 0.0 ? 'E' : 'W';
    lat = std::fabs(lat);
    lon = std::fabs(lon);
    const locale_t previous = uselocale(Vexa_runtimecore::Common::c_locale());
    int length = 0;
    switch (form) {
    // The widths count the decimal point as well as the decimals: with p = 2 a latitude of 5.25
    // fills five places as 05.25N.
    case Form::degrees:
        length = std::snprintf(out, static_cast<std::size_t>(pe_angle_dd_length(p) + 1), "%0*.*f%c %0*.*f%c", p + 3, p,
            lat, ns, p + 4, p, lon, ew);
        break;
    case Form::minutes: {
        const Parts a = split(lat, form, p);
        const Parts o = split(lon, form, p);
        length = std::snprintf(out, static_cast<std::size_t>(pe_angle_ddm_length(p) + 1), "%02d %0*.*f%c %03d %0*.*f%c",
            a.degrees, p + 3, p, a.last, ns, o.degrees, p + 3, p, o.last, ew);
        break;
    }
    case Form::seconds: {
        const Parts a = split(lat, form, p);
        const Parts o = split(lon, form, p);
        length = std::snprintf(out, static_cast<std::size_t>(pe_angle_dms_length(p) + 1),
            "%02d %02d %0*.*f%c %03d %02d %0*.*f%c", a.degrees, a.minutes, p + 3, p, a.last, ns, o.degrees, o.minutes,
            p + 3, p, o.last, ew);
        break;
    }
    }
    // uselocale acts on the calling thread, whose own locale must be back before returning.
    uselocale(previous);
    return length > 0 ? 1 : 0;
}

int write_all(const pe_geogcs* gcs, int count, const double* points, int precision, char** strings, Form form)
{
    if (points == nullptr || strings == nullptr || count < 0)
        return 0;
    const double factor = pe_notation_factor(gcs);
    const int p = clamp_precision(precision);
    int written = 0;
    for (int i = 0; i < count; ++i)
        if (strings[i] != nullptr)
            written += write_point(points + 2 * i, factor, form, p, strings[i]);
    return written;
}

} // namespace

int pe_lonlat_to_dd(const pe_geogcs* gcs, int count, const double* points, int precision, char** strings)
{
    return write_all(gcs, count, points, precision, strings, Form::degrees);
}

int pe_lonlat_to_ddm(const pe_geogcs* gcs, int count, const double* points, int precision, char** strings)
{
    return write_all(gcs, count, points, precision, strings, Form::minutes);
}

int pe_lonlat_to_dms(const pe_geogcs* gcs, int count, const double* points, int precision, char** strings)
{
    return write_all(gcs, count, points, precision, strings, Form::seconds);
}
