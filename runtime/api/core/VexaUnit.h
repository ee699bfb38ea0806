#pragma once

// The unit names of service JSON, compared and written exactly, letter case
// included.

#include <QString>

namespace VexaRuntimeQt {

enum VexaUnit : int {
    VexaUnitUnknown = 0,
    VexaUnitInches = 1,
    VexaUnitPoints = 2,
    VexaUnitFeet = 3,
    VexaUnitYards = 4,
    VexaUnitMiles = 5,
    VexaUnitNauticalMiles = 6,
    VexaUnitMillimeters = 7,
    VexaUnitCentimeters = 8,
    VexaUnitMeters = 9,
    VexaUnitKilometers = 10,
    VexaUnitDecimalDegrees = 11,
    VexaUnitDecimeters = 12,
};

// "vexaMeters" and so on; the empty text for a value outside 0 to 12.
QString units_to_string(VexaUnit unit);
// The unit whose name equals the text exactly; VexaUnitUnknown for any other.
VexaUnit string_to_units(const QString& text);

} // namespace VexaRuntimeQt
