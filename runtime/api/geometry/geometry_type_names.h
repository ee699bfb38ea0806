#pragma once

#include "geometry/GeometryType.h"

#include <QString>

namespace VexaRuntimeQt {

// The REST names of the geometry types ("vexaGeometryPoint" ...), exact and
// case-sensitive: 0 for a name not in the list, the empty text for a type
// without a name.
GeometryType geometry_type_from_string(const QString& name);
QString geometry_type_to_string(int type);

} // namespace VexaRuntimeQt
