/*
 * Turns a longitude text and a latitude text into a point candidate whose address is the two
 * numbers, longitude first, separated by a space. Both pass through read_coordinate, which parses
 * the text and enforces the limit for that axis.
 */
#include "geocoding/methods/Plugin_lat_long.h"

#include "geocoding/common/Geocode_exceptions.h"
#include "geocoding/common/Value_buffer.h"
#include "geocoding/common/Variant.h"
#include "geocoding/methods/angle_text.h"
#include "geocoding/methods/method_arguments.h"
#include "geocoding/methods/point_candidate.h"

#include "common/text/number_text.h"

namespace Vexa_runtimecore::Geocoding {
namespace {

double read_coordinate(const Variant& argument, double limit)
{
    const std::u16string text = argument.to_wstring();
    if (text.empty())
        throw_internal_error();
    const double value = parse_angle_text(text);
    // Written as a negated range test so that a value that is not a number fails too; both limits
    // themselves are accepted.
    if (!(value >= -limit && value <= limit))
        throw_internal_error();
    return value;
}

} // namespace

void Plugin_lat_long::evaluate(Value_buffer& arguments, Property_set* /*context*/, Variant& result)
{
    // Cleared first, so a throw below leaves an empty result.
    result = Variant();
    if (arguments.get_count() != 3)
        throw Invalid_locator_properties_exception();
    const double longitude = read_coordinate(read_argument(arguments, 0), 180);
    const double latitude = read_coordinate(read_argument(arguments, 2), 90);
    std::string address;
    Common::double_to_string(17, address, longitude);
    address += ' ';
    Common::double_to_string(17, address, latitude);
    result = Variant(make_point_candidate(longitude, latitude, address));
}

} // namespace Vexa_runtimecore::Geocoding
