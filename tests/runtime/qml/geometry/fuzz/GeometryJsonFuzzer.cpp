// Fuzz target of the QML geometries' JSON path: any text, read as a map, is
// assigned to every geometry type and read through rtGeometry and rtPoint.
// Nothing may crash or throw, an assignment either replaces the geometry with
// one of its own type or changes nothing, and what a geometry then holds
// reads back without failing.

#include "core/QmlJsonUtility.h"
#include "geometry/QmlEnvelope.h"
#include "geometry/QmlMultiPoint.h"
#include "geometry/QmlPoint.h"
#include "geometry/QmlPolygon.h"
#include "geometry/QmlPolyline.h"

#include "QuietLogging.h"

#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

void assign(QmlGeometry& geometry, const QVariantMap& map)
{
    const int type = geometry.geometryType();
    const QString before = geometry.runtimeJsonText();
    geometry.setJson(map);
    if (geometry.geometryType() != type)
        std::abort();
    const VexaRuntimeQt::Geometry read = QmlGeometry::rtGeometry(map);
    if (read.geometryType() != type && geometry.runtimeJsonText() != before)
        std::abort();
    geometry.toText();
    geometry.hasZ();
    geometry.hasM();
    geometry.calculateArea2D();
    std::unique_ptr<QmlEnvelope>(geometry.queryEnvelope());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    quietLogging();
    const QVariantMap map
        = QmlJsonUtility::toVariantMap(QString::fromUtf8(reinterpret_cast<const char*>(data), int(size)));
    QmlPolygon polygon;
    QmlPolyline polyline;
    QmlPoint point;
    QmlMultiPoint multiPoint;
    QmlEnvelope envelope;
    for (QmlGeometry* geometry :
        std::initializer_list<QmlGeometry*> { &polygon, &polyline, &point, &multiPoint, &envelope })
        assign(*geometry, map);
    const int count = polygon.pointCount();
    std::unique_ptr<QmlPoint>(polygon.point(count));
    std::unique_ptr<QmlPoint>(polygon.point(count - 1));
    polygon.removePoint(-1, -1);
    multiPoint.removePoint(multiPoint.pointCount());
    std::unique_ptr<QmlPoint>(envelope.queryCornerByVal(4));
    QmlPoint::rtPoint(map);
    return 0;
}
