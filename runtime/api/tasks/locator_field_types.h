#pragma once

#include "tasks/LocatorFieldInfo.h"

#include <QString>

namespace Vexa_runtimecore::Geocoding {
struct Field;
}

namespace VexaRuntimeQt {

// The type name of an engine field-type code ("vexaFieldTypeString" for 1);
// empty for a code without one.
QString locator_field_type_name(int code);

LocatorFieldInfo locator_field_info(const Vexa_runtimecore::Geocoding::Field& field);

} // namespace VexaRuntimeQt
