#include "core/time_unit_names.h"

#include "vocabulary/value_text_table.h"

namespace VexaRuntimeQt {

namespace {

constexpr Value_text time_units[] = {
    { 0, "vexaTimeUnitsUnknown" },
    { 1, "vexaTimeUnitsCenturies" },
    { 2, "vexaTimeUnitsDecades" },
    { 3, "vexaTimeUnitsYears" },
    { 4, "vexaTimeUnitsMonths" },
    { 5, "vexaTimeUnitsWeeks" },
    { 6, "vexaTimeUnitsDays" },
    { 7, "vexaTimeUnitsHours" },
    { 8, "vexaTimeUnitsMinutes" },
    { 9, "vexaTimeUnitsSeconds" },
    { 10, "vexaTimeUnitsMilliseconds" },
};

} // namespace

QString time_unit_name(int code)
{
    return text_of(time_units, code);
}

int time_unit_code(const QString& name)
{
    return value_of(time_units, name, 0);
}

} // namespace VexaRuntimeQt
