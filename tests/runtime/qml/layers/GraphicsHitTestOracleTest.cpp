// findGraphics on a map beside GEOS: random polygons added as maps, random
// taps, and the ids beneath each tap against the polygons GEOS finds
// containing the tap's map point (taps within 2 pixels of an edge left out).

#include "MapFixture.h"

#include "layers/QmlGraphicsLayer.h"
#include "geometry/QmlPoint.h"

#include <geos_c.h>

#include <QRandomGenerator>
#include <QSignalSpy>

#include <algorithm>
#include <memory>

namespace {

// The GEOS functions ending in _r work on a context handle. The destructor releases it however the
// test body returns, including through a failed ASSERT.
struct Geos
{
    Geos() : handle(GEOS_init_r()) { }
    ~Geos() { GEOS_finish_r(handle); }
    GEOSContextHandle_t handle;
};

// WKT rings must end on their first point, so it is appended here: (0,0), (1,0), (0,1) becomes
// POLYGON((0 0, 1 0, 0 1, 0 0)). Seventeen significant digits let each double survive the trip
// through text. The ring must not be empty, since first() needs an element.
QString ringWkt(const QList<QPointF>& ring)
{
    QStringList points;
    for (const QPointF& p : ring)
        points << QStringLiteral("%1 %2").arg(p.x(), 0, 'g', 17).arg(p.y(), 0, 'g', 17);
    points << points.first();
    return QStringLiteral("POLYGON((%1))").arg(points.join(QStringLiteral(", ")));
}

} // namespace

TEST_F(MapFixture, findGraphicsAgreesWithGeos)
{
    QmlMap* map = readyMap();
    ASSERT_TRUE(map);
    auto* layer = new QmlGraphicsLayer;
    ASSERT_TRUE(map->addLayer(layer));
    step(map);
    // Map units per pixel, used below to turn the margin of 2 pixels into a map distance.
    const double resolution = map->resolution();
    ASSERT_GT(resolution, 0);

    Geos geos;
    // The fixed seed gives the same sequence of numbers in each run, so a failing tap can be
    // repeated.
    QRandomGenerator random(236);
    struct Polygon
    {
        QString id;
        GEOSGeometry* geometry;
    };
    std::vector<Polygon> polygons;
    for (int i = 0; i < 10; ++i) {
        QList<QPointF> ring;
        QVariantList jsonRing;
        // Three corners cannot form a ring that crosses itself, as four random ones could.
        for (int v = 0; v < 3; ++v) {
            std::unique_ptr<QmlPoint> point(map->toMapPoint(random.bounded(20, 380), random.bounded(20, 280)));
            ring << QPointF(point->x(), point->y());
            jsonRing << QVariant(QVariantList { point->x(), point->y() });
        }
        // The JSON ring is closed here, while ring stays open because ringWkt closes it itself.
        jsonRing << jsonRing.first();
        const QString id = layer->addGraphic(QVariantMap {
            { "geometry", QVariantMap { { "rings", QVariantList { QVariant(jsonRing) } },
                              { "spatialReference", QVariantMap { { "wkid", 3857 } } } } },
            { "symbol", QVariantMap { { "type", "vexaSFS" }, { "style", "vexaSFSSolid" }, { "color", "red" } } } });
        ASSERT_NE(id, QStringLiteral("-1"));
        GEOSGeometry* geometry = GEOSGeomFromWKT_r(geos.handle, ringWkt(ring).toUtf8().constData());
        ASSERT_TRUE(geometry);
        polygons.push_back({ id, geometry });
    }
    step(map);

    int compared = 0;
    int inside = 0;
    for (int tap = 0; tap < 50; ++tap) {
        const double x = random.bounded(0, 400);
        const double y = random.bounded(0, 300);
        std::unique_ptr<QmlPoint> mapPoint(map->toMapPoint(x, y));
        const QString wkt = QStringLiteral("POINT(%1 %2)").arg(mapPoint->x(), 0, 'g', 17).arg(mapPoint->y(), 0, 'g', 17);
        GEOSGeometry* point = GEOSGeomFromWKT_r(geos.handle, wkt.toUtf8().constData());
        QStringList expected;
        bool nearEdge = false;
        for (const Polygon& polygon : polygons) {
            // The distance is taken to the boundary because the distance to the polygon itself is
            // 0 for every point inside, which would drop all inside taps.
            GEOSGeometry* boundary = GEOSBoundary_r(geos.handle, polygon.geometry);
            double distance = 0;
            GEOSDistance_r(geos.handle, boundary, point, &distance);
            GEOSGeom_destroy_r(geos.handle, boundary);
            nearEdge = nearEdge || distance < 2 * resolution;
            // GEOS answers 1 for true, 0 for false and 2 for an error, so a plain truth test would
            // count an error as a hit.
            if (GEOSContains_r(geos.handle, polygon.geometry, point) == 1)
                expected << polygon.id;
        }
        GEOSGeom_destroy_r(geos.handle, point);
        if (nearEdge)
            continue;
        // The spy is created before the request so that the answer cannot be missed, and anew per
        // tap so that first() belongs to this tap.
        QSignalSpy answer(layer, &QmlGraphicsLayer::findGraphicsComplete);
        layer->findGraphics(float(x), float(y), 0, 10);
        ASSERT_TRUE(serveUntil([&] {
            step(map);
            return !answer.isEmpty();
        }));
        QStringList found = answer.first().first().toStringList();
        // Both lists are sorted because the comparison is about which graphics lie beneath the
        // tap, not their order.
        std::sort(found.begin(), found.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(found, expected) << "tap " << x << ", " << y;
        ++compared;
        inside += !expected.isEmpty();
    }
    for (const Polygon& polygon : polygons)
        GEOSGeom_destroy_r(geos.handle, polygon.geometry);
    // Skipped taps check nothing, so these two counts keep the test from passing on too few
    // comparisons or on empty answers alone.
    EXPECT_GT(compared, 25) << "most taps lie clear of the edges";
    EXPECT_GT(inside, 5) << "and enough of them inside polygons";
}
