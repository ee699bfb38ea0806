#pragma once

#include <cstdint>

namespace Vexa_runtimecore::Network_analyst {

// One length or time of the directions, carried from a network attribute's
// units (1 feet ... 6 decimal degrees, 7 minutes, 8 hours) into base units:
// miles for lengths, seconds for times. Every failed conversion is a
// Common::Invalid_argument_exception "Unsupported conversion".
class Measured_value
{
public:
    // Units without a factor (0 and unknown values) give an invalid value
    // that converts to nothing.
    Measured_value(double value, std::int32_t network_units);

    double in_units(std::int32_t network_units) const;
    // The directions length unit codes: 0 feet, 1 miles, 2 meters,
    // 3 kilometers. Only lengths convert.
    double in_directions_units(std::int32_t directions_units) const;

private:
    double value_;
    bool valid_ = true;
    bool is_length_ = false;
};

} // namespace Vexa_runtimecore::Network_analyst
