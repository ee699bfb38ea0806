#pragma once

#include <QString>

namespace VexaRuntimeQt {

// The REST names of the geometry types ("vexaGeometryPoint" …
// "vexaGeometryPolygon"): the empty text for a value without a name, 0 for a
// name not among them (compared case-sensitively).
QString geometry_type_to_string(int type);
int geometry_type_from_string(const QString& name);

} // namespace VexaRuntimeQt
