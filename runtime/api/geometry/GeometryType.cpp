/*
 * Translates between the public geometry types and the engine's type codes in both directions
 * through one constant table, which both functions search row by row, so a new pair needs a single
 * new row; a value without a row is answered with GeometryTypeGeometry or 0.
 */
#include "geometry/GeometryType.h"

#include "geometry/base/Geometry_type.h"

namespace VexaRuntimeQt {

namespace {

namespace Engine_type = Vexa_runtimecore::Geometry::Geometry_type;

struct Type_code
{
    GeometryType type;
    int code;
};

constexpr Type_code type_codes[] = {
    { GeometryTypePoint, Engine_type::Point },
    { GeometryTypeLine, Engine_type::Line },
    { GeometryTypeEnvelope, Engine_type::Envelope },
    { GeometryTypeMultiPoint, Engine_type::Multi_point },
    { GeometryTypePolyline, Engine_type::Polyline },
    { GeometryTypePolygon, Engine_type::Polygon },
};

} // namespace

GeometryType geometry_type_from_engine_code(int code)
{
    for (const Type_code& entry : type_codes) {
        if (entry.code == code)
            return entry.type;
    }
    return GeometryTypeGeometry;
}

int geometry_type_to_engine_code(int type)
{
    for (const Type_code& entry : type_codes) {
        if (entry.type == type)
            return entry.code;
    }
    return 0;
}

} // namespace VexaRuntimeQt
