#pragma once

// The units of a network's cost attributes, with their routing-service
// literals and the local solver's unit codes (1 to 8 in the same order).

#include <QString>

namespace VexaRuntimeQt {

enum AttributeUnits : int {
    AttributeUnitsUnknown = 0,
    AttributeUnitsFeet = 1,
    AttributeUnitsMiles = 2,
    AttributeUnitsMeters = 3,
    AttributeUnitsKilometers = 4,
    AttributeUnitsNauticalMiles = 5,
    AttributeUnitsDecimalDegrees = 6,
    AttributeUnitsMinutes = 7,
    AttributeUnitsHours = 8,
};

// Exact, letter case included; 0 for any other text ("vexaUnknownUnits" too).
int attribute_units_from_rest_string(const QString& text);
// "vexaUnknownUnits" for every code outside 1 to 8.
QString attribute_units_to_rest_string(int units);
// The solver's codes 1 to 8 are the same units; anything else is unknown.
int attribute_units_from_solver_units(int solver_units);

} // namespace VexaRuntimeQt
