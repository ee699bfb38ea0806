/*
 * Maps unit codes to service literals and back through one table, and folds whatever lies outside
 * 1 to 8 into the unknown unit.
 */
#include "routing/AttributeUnits.h"

#include <QLatin1String>

namespace VexaRuntimeQt {

namespace {

// Indexed by the AttributeUnits value, so the order must follow the enum: entry 2 is
// "vexaNAUMiles", as AttributeUnitsMiles is 2. A new unit needs its entry here and a new
// last_attribute_units.
constexpr const char* attribute_unit_literals[] = { "vexaUnknownUnits", "vexaNAUFeet", "vexaNAUMiles", "vexaNAUMeters",
    "vexaNAUKilometers", "vexaNAUNauticalMiles", "vexaNAUDecimalDegrees", "vexaNAUMinutes", "vexaNAUHours" };

constexpr int last_attribute_units = AttributeUnitsHours;

} // namespace

int attribute_units_from_rest_string(const QString& text)
{
    for (int units = 1; units <= last_attribute_units; ++units) {
        if (text == QLatin1String(attribute_unit_literals[units]))
            return units;
    }
    return AttributeUnitsUnknown;
}

QString attribute_units_to_rest_string(int units)
{
    // Must come before the lookup: 9 or -1 would index outside the table.
    if (units < 1 || units > last_attribute_units)
        units = AttributeUnitsUnknown;
    return QLatin1String(attribute_unit_literals[units]);
}

int attribute_units_from_solver_units(int solver_units)
{
    return solver_units >= 1 && solver_units <= last_attribute_units ? solver_units : AttributeUnitsUnknown;
}

} // namespace VexaRuntimeQt
