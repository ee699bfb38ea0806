#include "geometry/geometry_type_names.h"

#include "geometry/GeometryType.h"

#include <array>
#include <utility>

namespace VexaRuntimeQt {

namespace {

const std::array<std::pair<int, const char*>, 6>& names()
{
    static const std::array<std::pair<int, const char*>, 6> table { {
        { GeometryTypePoint, "vexaGeometryPoint" },
        { GeometryTypeLine, "vexaGeometryLine" },
        { GeometryTypeEnvelope, "vexaGeometryEnvelope" },
        { GeometryTypeMultiPoint, "vexaGeometryMultipoint" },
        { GeometryTypePolyline, "vexaGeometryPolyline" },
        { GeometryTypePolygon, "vexaGeometryPolygon" },
    } };
    return table;
}

} // namespace

QString geometry_type_to_string(int type)
{
    for (const auto& [value, name] : names())
        if (value == type)
            return QString::fromLatin1(name);
    return QString();
}

int geometry_type_from_string(const QString& name)
{
    for (const auto& [value, text] : names())
        if (name == QLatin1String(text))
            return value;
    return 0;
}

} // namespace VexaRuntimeQt
