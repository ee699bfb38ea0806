#include "tasks/locator_field_types.h"

#include "geocoding/locator/Field.h"

#include <iterator>

namespace VexaRuntimeQt {

QString locator_field_type_name(int code)
{
    // By the engine's codes 0 to 7, in their order.
    static const char* const names[]
        = { "vexaFieldTypeUnknown", "vexaFieldTypeString", "vexaFieldTypeInteger", "vexaFieldTypeNumber",
              "vexaFieldTypeDate", "vexaFieldTypeOID", "vexaFieldTypeGlobalID", "vexaFieldTypeGeometry" };
    if (code < 0 || code >= int(std::size(names)))
        return QString();
    return QLatin1String(names[code]);
}

LocatorFieldInfo locator_field_info(const Vexa_runtimecore::Geocoding::Field& field)
{
    LocatorFieldInfo info;
    info.setName(QString::fromStdString(field.name));
    info.setAlias(QString::fromStdString(field.alias));
    info.setRequired(field.required);
    info.setType(locator_field_type_name(field.type));
    return info;
}

} // namespace VexaRuntimeQt
