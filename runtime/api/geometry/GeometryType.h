#pragma once

namespace VexaRuntimeQt {

// The kind of a public geometry, as its implementation reports it.
enum GeometryType : int {
    GeometryTypeGeometry = 0,
    GeometryTypePoint = 1,
    GeometryTypeLine = 2,
    GeometryTypeEnvelope = 3,
    GeometryTypeMultiPoint = 4,
    GeometryTypePolyline = 5,
    GeometryTypePolygon = 6,
};

// The type of an engine geometry type code; GeometryTypeGeometry for any code
// without a public class.
GeometryType geometry_type_from_engine_code(int code);
// The engine type code of a GeometryType value; 0 for any other value.
int geometry_type_to_engine_code(int type);

} // namespace VexaRuntimeQt
