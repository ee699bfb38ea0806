/*
 * Maps geometry types to their REST names and back through one table, scanned from the top in both
 * directions, so a type added there is known to both functions.
 */
#include "geometry/geometry_type_names.h"

#include "vocabulary/latin1_literal.h"

namespace VexaRuntimeQt {

namespace {

struct Type_name
{
    GeometryType type;
    QLatin1String name;
};

// In the order names are tried.
constexpr Type_name type_names[] = {
    { GeometryTypePoint, "vexaGeometryPoint"_latin1 },
    { GeometryTypeEnvelope, "vexaGeometryEnvelope"_latin1 },
    { GeometryTypeLine, "vexaGeometryLine"_latin1 },
    { GeometryTypePolygon, "vexaGeometryPolygon"_latin1 },
    { GeometryTypePolyline, "vexaGeometryPolyline"_latin1 },
    { GeometryTypeMultiPoint, "vexaGeometryMultipoint"_latin1 },
};

} // namespace

GeometryType geometry_type_from_string(const QString& name)
{
    for (const Type_name& entry : type_names) {
        if (name == entry.name)
            return entry.type;
    }
    return GeometryTypeGeometry;
}

// Takes a plain int, so a number that is no GeometryType value is harmless: it matches no entry
// and gives the empty text.
QString geometry_type_to_string(int type)
{
    for (const Type_name& entry : type_names) {
        if (entry.type == type)
            return entry.name;
    }
    return QString();
}

} // namespace VexaRuntimeQt
