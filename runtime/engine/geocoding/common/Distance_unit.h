#pragma once

#include <cstdint>

namespace Vexa_runtimecore::Geocoding {

// Distance-unit codes of locator parameters; the numbers are stored in
// configurations. Code 0 means the distance is already in the units of the
// reference data.
enum class Distance_unit : std::uint8_t {
    Reference_data_units = 0,
    Inches = 1,
    Points = 2,
    Feet = 3,
    Yards = 4,
    Miles = 5,
    Nautical_miles = 6,
    Millimeters = 7,
    Centimeters = 8,
    Meters = 9,
    Kilometers = 10,
    Decimal_degrees = 11,
    Decimeters = 12,
};

// The distance in meters; code 0 and codes above 12 leave it as it is.
//
// The inch is the US survey inch, so a foot is a survey foot, and the
// nautical mile is 72963.24 of those inches: about 1853.27 m, not the
// international 1852 m. Stored configurations chose their offsets with these factors, so
// they stay.
double distance_to_meters(double distance, std::uint8_t unit);

} // namespace Vexa_runtimecore::Geocoding
