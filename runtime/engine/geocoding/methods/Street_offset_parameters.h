#pragma once

#include "geocoding/common/Distance_unit.h"
#include "geocoding/common/shape_placement.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace Vexa_runtimecore::Geometry {
class Spatial_reference;
}

namespace Vexa_runtimecore::Geocoding {

class Property_set;

// How far from its street a house stands, shared by "Interpolate" and
// "GenerateHousesFromRange": the side texts, the side offset and the end
// offset in locator units, or the end offset as a fraction of the street at
// each end (at most a half) when its unit is 0.
struct Street_offset_parameters
{
    std::u16string side_left_value = u"L";
    std::u16string side_right_value = u"R";
    double side_offset = 0;
    double end_offset = 0;
    std::uint8_t side_offset_units = static_cast<std::uint8_t>(Distance_unit::Meters);
    std::uint8_t end_offset_units = static_cast<std::uint8_t>(Distance_unit::Meters);

    // Reads the keys and converts the offsets with the reference's unit.
    void read(Property_set& parameters, const Geometry::Spatial_reference& spatial_reference);

    // The offset for a side text: negated for the right side, kept for the
    // left, none for any other text (compared without case).
    double signed_side_offset(std::u16string_view side, double offset) const;

    bool end_is_fraction() const { return end_offset_units == 0; }
};

} // namespace Vexa_runtimecore::Geocoding
