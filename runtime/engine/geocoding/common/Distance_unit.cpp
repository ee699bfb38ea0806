#include "geocoding/common/Distance_unit.h"

namespace Vexa_runtimecore::Geocoding {

double distance_to_meters(double distance, std::uint8_t unit)
{
    constexpr double survey_inch = 0.025400050800101603;
    switch (static_cast<Distance_unit>(unit)) {
    case Distance_unit::Inches:
        return distance * survey_inch;
    case Distance_unit::Points:
        return distance * survey_inch / 72;
    case Distance_unit::Feet:
        return distance * 12 * survey_inch;
    case Distance_unit::Yards:
        return distance * 36 * survey_inch;
    case Distance_unit::Miles:
        return distance * 63360 * survey_inch;
    case Distance_unit::Nautical_miles:
        return distance * 72963.24 * survey_inch;
    case Distance_unit::Millimeters:
        return distance / 1000;
    case Distance_unit::Centimeters:
        return distance / 100;
    case Distance_unit::Kilometers:
        return distance * 1000;
    case Distance_unit::Decimal_degrees:
        return distance * 111194.87222222223;
    case Distance_unit::Decimeters:
        return distance / 10;
    default:
        return distance;
    }
}

} // namespace Vexa_runtimecore::Geocoding
