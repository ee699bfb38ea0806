#include "core/VexaUnit.h"

#include "vocabulary/value_text_table.h"

namespace VexaRuntimeQt {

namespace {

constexpr Value_text unit_names[] = {
    { VexaUnitUnknown, "vexaUnknownUnits" },
    { VexaUnitInches, "vexaInches" },
    { VexaUnitPoints, "vexaPoints" },
    { VexaUnitFeet, "vexaFeet" },
    { VexaUnitYards, "vexaYards" },
    { VexaUnitMiles, "vexaMiles" },
    { VexaUnitNauticalMiles, "vexaNauticalMiles" },
    { VexaUnitMillimeters, "vexaMillimeters" },
    { VexaUnitCentimeters, "vexaCentimeters" },
    { VexaUnitMeters, "vexaMeters" },
    { VexaUnitKilometers, "vexaKilometers" },
    { VexaUnitDecimalDegrees, "vexaDecimalDegrees" },
    { VexaUnitDecimeters, "vexaDecimeters" },
};

} // namespace

QString units_to_string(VexaUnit unit)
{
    return text_of(unit_names, unit);
}

VexaUnit string_to_units(const QString& text)
{
    return static_cast<VexaUnit>(value_of(unit_names, text, VexaUnitUnknown));
}

} // namespace VexaRuntimeQt
