/*
 * Normalises a value to miles or seconds on construction and divides it back out on request. Two
 * flags record whether the units were known and whether the value is a length, so lengths and
 * times never convert into each other.
 */
#include "network_analyst/directions/evaluation/Measured_value.h"

#include "common/errors/Common_exceptions.h"
#include "network_analyst/network/network_enumerations.h"

namespace Vexa_runtimecore::Network_analyst {

namespace {

constexpr std::int32_t minutes_units = 7;
constexpr std::int32_t hours_units = 8;

[[noreturn]] void unsupported_conversion()
{
    throw Common::Invalid_argument_exception("Unsupported conversion");
}

} // namespace

Measured_value::Measured_value(double value, std::int32_t network_units)
    : value_(value)
{
    // Times are picked out before the length lookup, leaving is_length_ false. For example, 1.5
    // hours is stored as 5400 and reads back as 90 minutes.
    if (network_units == minutes_units) {
        value_ = value * 60.0;
        return;
    }
    if (network_units == hours_units) {
        value_ = value * 3600.0;
        return;
    }
    const double factor = Geodatabase::miles_per_unit(network_units);
    // A negative factor marks units without a length. Construction does not throw; the failure
    // surfaces at the first conversion.
    if (factor < 0.0) {
        valid_ = false;
        return;
    }
    value_ = value * factor;
    is_length_ = true;
}

double Measured_value::in_units(std::int32_t network_units) const
{
    if (!valid_)
        unsupported_conversion();
    if (is_length_) {
        const double factor = Geodatabase::miles_per_unit(network_units);
        if (factor < 0.0)
            unsupported_conversion();
        return value_ / factor;
    }
    if (network_units == minutes_units)
        return value_ / 60.0;
    if (network_units == hours_units)
        return value_ / 3600.0;
    unsupported_conversion();
}

double Measured_value::in_directions_units(std::int32_t directions_units) const
{
    if (!valid_ || !is_length_ || directions_units < 0 || directions_units > 3)
        unsupported_conversion();
    // Feet, miles, meters and kilometers are network units 1 to 4.
    return value_ / Geodatabase::miles_per_unit(directions_units + 1);
}

} // namespace Vexa_runtimecore::Network_analyst
