/*
 * Looks at the runtime type of a plain Geometry, builds the matching wrapper and hands it to the
 * script engine, so that a script sees the geometry as its real type.
 */
#include "geometry/QmlGeometryFactory.h"

#include "core/QmlLogging.h"
#include "geometry/QmlEnvelope.h"
#include "geometry/QmlLine.h"
#include "geometry/QmlMultiPoint.h"
#include "geometry/QmlPoint.h"
#include "geometry/QmlPolygon.h"
#include "geometry/QmlPolyline.h"
#include "geometry/QmlScriptOwned.h"

using namespace VexaRuntimeQt;

QmlGeometry* QmlGeometryFactory::create(const Geometry& geometry, QObject* parent)
{
    QmlGeometry* wrapper = nullptr;
    // The type is tested before converting, so each typed constructor gets a geometry of its own
    // kind.
    switch (geometry.geometryType()) {
    case GeometryTypePoint:
        wrapper = new QmlPoint(Point(geometry), parent);
        break;
    case GeometryTypeLine:
        wrapper = new QmlLine(Line(geometry), parent);
        break;
    case GeometryTypeEnvelope:
        wrapper = new QmlEnvelope(Envelope(geometry), parent);
        break;
    case GeometryTypeMultiPoint:
        wrapper = new QmlMultiPoint(MultiPoint(geometry), parent);
        break;
    case GeometryTypePolyline:
        wrapper = new QmlPolyline(Polyline(geometry), parent);
        break;
    case GeometryTypePolygon:
        wrapper = new QmlPolygon(Polygon(geometry), parent);
        break;
    // Returns before qmlScriptOwned is reached. Callers such as QmlPoint::geodesicMove pass the
    // null on to the script.
    default:
        qCCritical(qmlGeometryCategory) << Q_FUNC_INFO << "Unhandled geometry type:" << int(geometry.geometryType());
        return nullptr;
    }
    return qmlScriptOwned(wrapper);
}
