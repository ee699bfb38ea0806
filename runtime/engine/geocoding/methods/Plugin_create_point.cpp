/*
 * Builds a point candidate from two numbers and their hemisphere texts, and writes the coordinates
 * into its address. evaluate reads both numbers, lets apply_hemisphere settle each sign, and
 * leaves the result empty if a coordinate is not finite. A wrong argument count or an unknown
 * hemisphere text raises an error instead.
 */
#include "geocoding/methods/Plugin_create_point.h"

#include "geocoding/common/Value_buffer.h"
#include "geocoding/common/Variant.h"
#include "geocoding/common/text_fold.h"
#include "geocoding/methods/method_arguments.h"
#include "geocoding/methods/point_candidate.h"
#include "geocoding/methods/trim_wide_text.h"

#include "common/text/number_text.h"

#include <cmath>

namespace Vexa_runtimecore::Geocoding {
namespace {

// The coordinate with the sign its hemisphere text gives: the negative
// letter or "-" flips it, the positive letter, "+" or nothing keeps it.
double apply_hemisphere(const Variant& hemisphere, double value, char16_t negative, char16_t positive)
{
    const std::u16string text = trim_wide_text(hemisphere.to_wstring());
    if (text.empty())
        return value;
    if (text.size() == 1) {
        const char16_t letter = to_upper_unit(text[0]);
        // Flips the sign without forcing it negative: "w" turns 77.5 into -77.5, and -77.5 into
        // 77.5.
        if (letter == negative || letter == u'-')
            return -value;
        if (letter == positive || letter == u'+')
            return value;
    }
    // Reached by longer texts such as "West" and by a letter of the other axis, such as "N" given
    // for x.
    throw_internal_error();
}

} // namespace

void Plugin_create_point::evaluate(Value_buffer& arguments, Property_set* /*context*/, Variant& result)
{
    result = Variant();
    const std::uint32_t count = arguments.get_count();
    if (count != 4 && count != 5)
        throw_internal_error();
    double x = read_argument(arguments, 1).to_double();
    double y = read_argument(arguments, 3).to_double();
    x = apply_hemisphere(read_argument(arguments, 0), x, u'W', u'E');
    y = apply_hemisphere(read_argument(arguments, 2), y, u'S', u'N');
    // Tested after the hemispheres, so a bad hemisphere text is an error even beside a number that
    // is not finite.
    if (!std::isfinite(x) || !std::isfinite(y))
        return;
    std::string address = "Longitude: ";
    Common::double_to_string(8, address, x);
    address += "; Latitude: ";
    Common::double_to_string(8, address, y);
    result = Variant(make_point_candidate(x, y, address));
}

} // namespace Vexa_runtimecore::Geocoding
