#pragma once

// The time units of service JSON by code: 0 "vexaTimeUnitsUnknown",
// 1 centuries, 2 decades, 3 years, 4 months, 5 weeks, 6 days, 7 hours,
// 8 minutes, 9 seconds, 10 milliseconds ("vexaTimeUnitsMilliseconds").
// Names compare exactly.

#include <QString>

namespace VexaRuntimeQt {

// A null text for a code not in the table.
QString time_unit_name(int code);
// 0 for a name not in the table.
int time_unit_code(const QString& name);

} // namespace VexaRuntimeQt
