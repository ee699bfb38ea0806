#include "geocoding/methods/Street_offset_parameters.h"

#include "geocoding/common/property_readers.h"
#include "geocoding/common/text_fold.h"
#include "geocoding/common/unit_facts.h"
#include "geocoding/methods/distance_unit_names.h"

#include <algorithm>

namespace Vexa_runtimecore::Geocoding {
namespace {

// A distance in the units of the locator's reference: through meters, and
// on angular units as an arc of 20015077 meters per 180 degrees.
double to_locator_units(double value, std::uint8_t unit, const Unit_facts& facts)
{
    if (value == 0 || unit == 0)
        return value;
    double converted = distance_to_meters(value, unit);
    if (facts.geographic)
        converted = converted * 180 / 20015077 * 0.017453292519943295;
    return converted / facts.unit_factor;
}

std::uint8_t read_unit_property(Property_set& parameters, const std::string& key)
{
    std::u16string name;
    read_string_property(parameters, key, u"Meters", name);
    return distance_unit_of(name);
}

} // namespace

void Street_offset_parameters::read(Property_set& parameters, const Geometry::Spatial_reference& spatial_reference)
{
    read_string_property(parameters, "Interpolate.SideValue.Left", u"L", side_left_value);
    read_string_property(parameters, "Interpolate.SideValue.Right", u"R", side_right_value);
    read_double_property(parameters, "SideOffset", 0, side_offset);
    read_double_property(parameters, "EndOffset", 0, end_offset);
    end_offset_units = read_unit_property(parameters, "EndOffsetUnits");
    side_offset_units = read_unit_property(parameters, "SideOffsetUnits");
    const Unit_facts facts = get_unit_facts(&spatial_reference);
    side_offset = to_locator_units(side_offset, side_offset_units, facts);
    if (end_offset_units != 0)
        end_offset = to_locator_units(end_offset, end_offset_units, facts);
    else
        end_offset = std::min(end_offset * 0.01, 0.5);
}

double Street_offset_parameters::signed_side_offset(std::u16string_view side, double offset) const
{
    // The same text is the same without case too: the usual sides are found
    // without folding a character.
    if (side == side_right_value || equal_ignoring_case(side, side_right_value))
        return -offset;
    if (side == side_left_value || equal_ignoring_case(side, side_left_value))
        return offset;
    return 0;
}

} // namespace Vexa_runtimecore::Geocoding
