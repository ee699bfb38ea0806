#include "geocoding/methods/Plugin_lat_long.h"

#include "geocoding/common/Candidate.h"
#include "geocoding/common/Geocode_exceptions.h"
#include "geocoding/common/Shape_row.h"
#include "geocoding/common/Value_buffer.h"
#include "geocoding/common/Variant.h"
#include "geocoding/methods/angle_text.h"
#include "geocoding/methods/method_arguments.h"

#include "common/text/number_text.h"
#include "common/text/utf_text.h"
#include "geometry/model/Point.h"

namespace Vexa_runtimecore::Geocoding {
namespace {

double read_coordinate(const Variant& argument, double limit)
{
    const std::u16string text = argument.to_wstring();
    if (text.empty())
        throw_internal_error();
    const double value = parse_angle_text(text);
    if (!(value >= -limit && value <= limit))
        throw_internal_error();
    return value;
}

} // namespace

void Plugin_lat_long::evaluate(Value_buffer& arguments, Property_set* /*context*/, Variant& result)
{
    result = Variant();
    if (arguments.get_count() != 3)
        throw Invalid_locator_properties_exception();
    const double longitude = read_coordinate(read_argument(arguments, 0), 180);
    const double latitude = read_coordinate(read_argument(arguments, 2), 90);
    std::string address;
    Common::double_to_string(17, address, longitude);
    address += ' ';
    Common::double_to_string(17, address, latitude);
    auto candidate = make_shaped_candidate(std::make_shared<Geometry::Point>(longitude, latitude));
    candidate->set_match_address(Common::utf8_to_utf16(address));
    candidate->set_score(1.0);
    result = Variant(std::move(candidate));
}

} // namespace Vexa_runtimecore::Geocoding
