#include "geocoding/methods/angle_text.h"

#include "geocoding/common/text_fold.h"
#include "geocoding/common/wide_number_text.h"
#include "geocoding/methods/method_arguments.h"
#include "geocoding/methods/trim_wide_text.h"

#include <cmath>

namespace Vexa_runtimecore::Geocoding {
namespace {

bool is_hemisphere_letter(char16_t unit)
{
    return unit == u'N' || unit == u'S' || unit == u'E' || unit == u'W';
}

// The part before the first mark (or, without one, before the first blank),
// leaving the rest after it; the whole text when it holds neither.
std::u16string take_part(std::u16string& rest, char16_t mark, bool& more)
{
    std::size_t at = rest.find(mark);
    if (at == std::u16string::npos)
        at = rest.find(u' ');
    more = at != std::u16string::npos;
    if (!more)
        return std::move(rest);
    std::u16string part = rest.substr(0, at);
    rest.erase(0, at + 1);
    return part;
}

std::u16string without_leading_space(const std::u16string& text)
{
    std::size_t first = 0;
    while (first < text.size() && is_space_unit(text[first]))
        ++first;
    return text.substr(first);
}

double number_of(const std::u16string& part)
{
    return part.empty() ? 0.0 : wide_text_to_double(part);
}

} // namespace

double parse_angle_text(const std::u16string& text)
{
    std::u16string t = trim_wide_text(text);
    to_upper_text(t);
    if (!t.empty() && t.front() == u'E')
        t.erase(0, 1);
    const bool south_or_west = t.find_first_of(u"SW") != std::u16string::npos;
    // A closing hemisphere letter, also one set apart by blanks, is no part of
    // the numbers.
    char16_t hemisphere = 0;
    std::u16string rest = t;
    if (!rest.empty() && is_hemisphere_letter(rest.back())) {
        hemisphere = rest.back();
        rest.pop_back();
        rest = trim_wide_text(rest);
        if (rest.empty())
            throw_internal_error(); // a letter without a number
    }
    bool more = false;
    const std::u16string degrees = take_part(rest, u'\u00B0', more);
    std::u16string minutes;
    std::u16string seconds;
    if (more) {
        rest = without_leading_space(rest);
        minutes = take_part(rest, u'\'', more);
        if (more) {
            rest = without_leading_space(rest);
            const std::size_t quote = rest.find(u'"');
            seconds = quote == std::u16string::npos ? rest : rest.substr(0, quote);
        }
    }
    const double d = number_of(degrees);
    const double m = number_of(minutes);
    const double s = number_of(seconds);
    // A minus sign says south or west: with N or E it contradicts the letter,
    // with S or W it says the same once (it never flips the letter's sign).
    const bool minus = std::signbit(d);
    if (minus && (hemisphere == u'N' || hemisphere == u'E'))
        throw_internal_error();
    double magnitude = std::fabs(d);
    if (m != 0)
        magnitude += m / 60;
    if (s != 0)
        magnitude += s / 3600;
    return minus || south_or_west ? -magnitude : magnitude;
}

} // namespace Vexa_runtimecore::Geocoding
