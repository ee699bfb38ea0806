#pragma once

#include "geometry/Geometry.h"

class QmlGeometry;
class QObject;

// The one place a public geometry becomes its typed QML geometry.
class QmlGeometryFactory
{
public:
    QmlGeometryFactory() = delete;

    // A new wrapper of the geometry's type sharing its value, owned by the
    // script engine even with a parent; null (and a critical line) for a
    // geometry of none of the six types.
    static QmlGeometry* create(const VexaRuntimeQt::Geometry& geometry, QObject* parent = nullptr);
};
