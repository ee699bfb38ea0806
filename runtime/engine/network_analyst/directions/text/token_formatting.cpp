#include "network_analyst/directions/text/token_formatting.h"

#include <charconv>
#include <cmath>
#include <iterator>
#include <limits>
#include <optional>
#include <sstream>

namespace Vexa_runtimecore::Network_analyst {

namespace {

static_assert(sizeof(std::time_t) == 8, "times are broken down as 64-bit seconds");

// Renders through the time facet of the locale of out, replacing what out
// held; one stream serves the three renderings.
std::string rendered(std::ostringstream& out, const std::tm& time, std::string_view pattern)
{
    out.str(std::string());
    std::use_facet<std::time_put<char>>(out.getloc())
        .put(std::ostreambuf_iterator<char>(out), out, ' ', &time, pattern.data(), pattern.data() + pattern.size());
    return out.str();
}

// The value in whole units or in tenths, rounded as printf rounds it (to
// nearest, ties to even, on the exact binary value), for magnitudes where
// that is exact in doubles; none beyond them. Ten times the value is t + e
// exactly (e the product's rounding error); t is rounded correctly unless
// it lies on a half, where e decides.
std::optional<std::int64_t> rounded_digits(double value, bool tenths)
{
    if (!(std::fabs(value) < 4e14))
        return std::nullopt;
    if (!tenths)
        return static_cast<std::int64_t>(std::nearbyint(value));
    const double t = value * 10.0;
    const double e = std::fma(value, 10.0, -t);
    double n = std::nearbyint(t);
    const double off = t - n;
    if (off == 0.5 && e > 0)
        n += 1.0;
    else if (off == -0.5 && e < 0)
        n -= 1.0;
    return static_cast<std::int64_t>(n);
}

} // namespace

std::string format_time_of_day(std::int64_t ms, const std::locale& locale, bool with_date)
{
    if (ms == std::numeric_limits<std::int64_t>::min() || ms == std::numeric_limits<std::int64_t>::max())
        return {};
    const std::time_t seconds = ms / 1000;
    if (seconds == 0)
        return {};
    std::tm fields {};
    if (gmtime_r(&seconds, &fields) == nullptr)
        return {};
    return format_time_without_seconds(fields, locale, with_date ? "%x %X" : "%X");
}

std::string format_time_without_seconds(const std::tm& time, const std::locale& locale, std::string_view pattern)
{
    // Where the seconds stand shows as the stretch in which a rendering at
    // second 0 and one at second 11 differ.
    std::ostringstream out;
    out.imbue(locale);
    std::tm probe = time;
    probe.tm_sec = 0;
    const std::string at_zero = rendered(out, probe, pattern);
    probe.tm_sec = 11;
    const std::string at_eleven = rendered(out, probe, pattern);
    std::string text = rendered(out, time, pattern);

    const std::size_t length = at_zero.size();
    std::size_t i = 0;
    while (i < length && i < at_eleven.size() && at_zero[i] == at_eleven[i])
        ++i;
    if (i == length || i >= at_eleven.size() || i == 0)
        return text;
    std::size_t j = i;
    while (j < length && (j >= at_eleven.size() || at_zero[j] != at_eleven[j]))
        ++j;
    if (i - 1 < text.size() && text[i - 1] == ':')
        text.erase(i - 1, j - i + 1);
    return text;
}

std::string format_distance_number(double value)
{
    const double scaled = std::trunc(10.0 * value + 0.5);
    // Tenths outside the 32-bit range (or not a number) stay in floating
    // point rather than overflow the conversion.
    const double tenths = scaled >= -2147483648.0 && scaled <= 2147483647.0
        ? static_cast<double>(static_cast<std::int32_t>(scaled))
        : scaled;
    const double rounded = tenths / 10.0;
    const bool one_decimal = (rounded - std::floor(rounded)) * 100.0 >= 1.0;
    // The longest double in fixed notation: 309 digits, a sign and a tenth.
    char text[320];
    char* end = nullptr;
    if (const std::optional<std::int64_t> digits = rounded_digits(value, one_decimal)) {
        char* at = text;
        if (std::signbit(value))
            *at++ = '-';
        const std::int64_t magnitude = *digits < 0 ? -*digits : *digits;
        if (one_decimal) {
            at = std::to_chars(at, text + sizeof text, magnitude / 10).ptr;
            *at++ = '.';
            *at++ = static_cast<char>('0' + magnitude % 10);
            end = at;
        } else
            end = std::to_chars(at, text + sizeof text, magnitude).ptr;
    } else
        end = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, one_decimal ? 1 : 0).ptr;
    return std::string(text, end);
}

Directions_unit directions_unit_of_length_units(std::int32_t length_unit)
{
    switch (length_unit) {
    case 0:
        return Directions_unit::Foot;
    case 1:
        return Directions_unit::Mile;
    case 2:
        return Directions_unit::Meter;
    case 3:
        return Directions_unit::Kilometer;
    default:
        return Directions_unit::Yard;
    }
}

double sum_element_values(
    const std::string& evaluator_name, Recognition_data& data, std::int32_t first_element, const Route_position& end)
{
    Recognition_data::Evaluator_base& evaluator = data.at(data.index_of(evaluator_name));
    double sum = 0.0;
    evaluator.double_value(first_element, sum);
    const double last = std::trunc(static_cast<double>(end.element) + end.offset);
    constexpr std::int64_t last_element = std::numeric_limits<std::int32_t>::max();
    for (std::int64_t i = std::int64_t(first_element) + 1; static_cast<double>(i) < last && i <= last_element; ++i) {
        double value = 0.0;
        evaluator.double_value(static_cast<std::int32_t>(i), value);
        sum += value;
    }
    return sum;
}

double sum_all_element_values(const std::string& evaluator_name, Recognition_data& data, std::int32_t element_count)
{
    return sum_element_values(evaluator_name, data, 0, Route_position { element_count, 0.0 });
}

} // namespace Vexa_runtimecore::Network_analyst
