#pragma once

#include "geometry/Geometry.h"

// Whether a geometry's vertices carry z or m, from the engine geometry's
// vertex description. The public vertex reads cannot tell: they give every
// vertex a z (0 by default) and an m (NaN by default), so a two-dimensional
// multipath read through them would seem to have z.
class QmlVertexAttributes
{
public:
    QmlVertexAttributes() = delete;

    // False for an empty geometry and one without an engine geometry.
    static bool hasZ(const VexaRuntimeQt::Geometry& geometry);
    static bool hasM(const VexaRuntimeQt::Geometry& geometry);
};
