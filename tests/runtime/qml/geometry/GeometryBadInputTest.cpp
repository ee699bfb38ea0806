// Hostile input through the paths scripts and other wrappers use: JSON maps
// with values of the wrong kind, non-finite and huge numbers and very long
// rings, and geodesic ellipses checked against GeographicLib.

#include "LogCapture.h"

#include "geometry/QmlGeodesicEllipseParameters.h"
#include "geometry/QmlGeometryEngine.h"
#include "geometry/QmlLinearUnit.h"
#include "geometry/QmlMultiPoint.h"
#include "geometry/QmlPoint.h"
#include "geometry/QmlPolygon.h"
#include "geometry/QmlSpatialReference.h"

#include "geometry/geometry_json.h"

#include <GeographicLib/Geodesic.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

namespace GeometryBadInputTest {

using namespace VexaRuntimeQt;

// Feeds polygons, points, linear units and geodesic ellipses with values at or past the edge of
// what they accept, and checks that they keep their state or give an empty answer. The two small
// helpers build ring JSON from variants, so a coordinate can be text, NaN or a number alike.
// Polygon state is compared as JSON text taken before the input, which catches a partial change as
// well as a full one. The ellipse test works differently: it measures each vertex with an
// independent geodesic solver.
QVariantMap ring(const QVariantList& points)
{
    return { { QStringLiteral("rings"), QVariantList { QVariant(points) } } };
}

QVariantList pair(const QVariant& x, const QVariant& y)
{
    return { x, y };
}

TEST(QmlGeometryBadInput, jsonOfTheWrongKindsLeavesTheGeometry)
{
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    constexpr double inf = std::numeric_limits<double>::infinity();
    // Wrong kinds appear at each depth: the whole map, the ring list, a point and a single
    // coordinate. The x/y map and the paths map are well formed but describe other geometry types,
    // so a polygon must refuse them too.
    const QList<QVariantMap> maps {
        {},
        { { QStringLiteral("rings"), QStringLiteral("text") } },
        { { QStringLiteral("rings"), 5 } },
        ring({ QStringLiteral("a"), QStringLiteral("b") }),
        ring({ pair(QStringLiteral("x"), 1), pair(2, 3), pair(4, 5) }),
        ring({ pair(nan, 1), pair(2, inf), pair(4, 5) }),
        { { QStringLiteral("x"), 1 }, { QStringLiteral("y"), 2 } },
        { { QStringLiteral("paths"), QVariantList { QVariantList { pair(0, 0), pair(1, 1) } } } },
        { { QStringLiteral("rings"), QVariantList {} }, { QStringLiteral("spatialReference"), 5 } },
    };
    QmlPolygon polygon;
    polygon.startPath(0, 0);
    polygon.lineTo(0, 1);
    polygon.lineTo(1, 1);
    const QString before = polygon.runtimeJsonText();
    for (const QVariantMap& map : maps) {
        const Geometry read = QmlGeometry::rtGeometry(map);
        if (read.geometryType() == GeometryTypePolygon) {
            // What reads as a polygon replaces it; anything else is refused.
            polygon.setJson(map);
            // Puts the starting shape back, so the comparison below also checks that JSON text
            // survives a round trip and the next map meets the same polygon.
            polygon.setJson(QmlGeometry::toVariantMap(geometry_from_json(before)));
        } else {
            polygon.setJson(map);
        }
        EXPECT_EQ(polygon.runtimeJsonText(), before);
        // The same map goes through the point conversion, where most are no point at all. One that
        // does yield a point must not carry NaN or infinity in x.
        const Point point = QmlPoint::rtPoint(map);
        if (point.isEmpty())
            continue;
        EXPECT_TRUE(std::isfinite(point.x()));
    }
}

TEST(QmlGeometryBadInput, hugeNumbersAndLongRingsStayBounded)
{
    QmlPolygon polygon;
    polygon.setJson(ring({ pair(0, 0), pair(0, 1e308), pair(1e308, 1e308), pair(0, 0) }));
    // Four pairs go in but the last repeats the first, so it closes the ring and is not counted as
    // a point.
    EXPECT_EQ(polygon.pointCount(), 3);
    std::unique_ptr<QmlPoint> far(polygon.point(1));
    EXPECT_EQ(far->y(), 1e308);

    QVariantList points;
    const int count = 1000000;
    points.reserve(count + 1);
    for (int i = 0; i < count; ++i) {
        // The negative sign runs the ring clockwise, which gives a positive area: i = 250000 is a
        // quarter turn and lands on (0, -1).
        const double angle = -2 * 3.141592653589793 * i / count;
        points.append(QVariant(pair(std::cos(angle), std::sin(angle))));
    }
    points.append(points.front());
    QmlPolygon big;
    big.setJson(ring(points));
    EXPECT_EQ(big.pointCount(), count);
    // A regular polygon of a million sides falls short of pi by about 2e-11, so the tolerance
    // leaves room for rounding in the sum.
    EXPECT_NEAR(big.calculateArea2D(), 3.141592653589793, 1e-6);
    // There is one path, at index 0, and the points end at count - 1. These calls are each one
    // past the end and must answer 0, -1 and an empty point.
    EXPECT_EQ(big.pathSize(1), 0);
    EXPECT_EQ(big.pathIndexFromPointIndex(count), -1);
    std::unique_ptr<QmlPoint> past(big.point(count));
    EXPECT_TRUE(past->pointValue().isEmpty());
}

TEST(QmlGeometryBadInput, unitCodesTheEngineLacksKeepTheUnit)
{
    LogCapture log;
    for (int code :
        { 0, -1, 1, 9000, 9999, 109999, std::numeric_limits<int>::max(), std::numeric_limits<int>::min() }) {
        QmlLinearUnit unit(code, nullptr);
        EXPECT_EQ(unit.wkid(), 9001) << code;
        // Moving off 9001 first tells the two rules apart: the constructor falls back to 9001,
        // while the setter must keep the current 9002 and not reset it.
        unit.setWkid(9002);
        unit.setWkid(code);
        EXPECT_EQ(unit.wkid(), 9002) << code;
    }
}

TEST(QmlGeodesicEllipseTest, equalSemiAxesPutEveryVertexAtTheRadius)
{
    QmlGeometryEngine engine;
    const GeographicLib::Geodesic& geodesic = GeographicLib::Geodesic::WGS84();
    struct Circle
    {
        double lon, lat, radius;
    } circles[] = { { 10, 50, 50000 }, { -70, -30, 1200 }, { 170, 0, 20000 }, { 0, 85, 10000 }, { 30, 10, 200000 } };
    for (const Circle& circle : circles) {
        QmlGeodesicEllipseParameters parameters;
        QmlPoint centre(Point(circle.lon, circle.lat, SpatialReference(4326)), nullptr);
        parameters.setCenter(&centre);
        parameters.setSemiAxis1Length(circle.radius);
        parameters.setSemiAxis2Length(circle.radius);
        // With equal semi-axes the shape is a circle, so the direction must not affect any
        // distance.
        parameters.setAxisDirection(30);
        // The circumference is about 6.28 radii, so segments of at most a twentieth of a radius
        // need about 126 vertices. The bound of 60 below catches a setting that was ignored.
        parameters.setMaxSegmentLength(circle.radius / 20);
        std::unique_ptr<QmlGeometry> made(engine.createGeodesicEllipse(&parameters));
        auto* polygon = qobject_cast<QmlPolygon*>(made.get());
        ASSERT_TRUE(polygon) << circle.lat;
        ASSERT_GT(polygon->pointCount(), 60);
        for (int i = 0; i < polygon->pointCount(); ++i) {
            const QPointF vertex = polygon->qpoint(i);
            double s12 = 0;
            // The solver takes latitude before longitude, the reverse of the point's x and y, and
            // returns metres.
            geodesic.Inverse(circle.lat, circle.lon, vertex.y(), vertex.x(), s12);
            // The tolerance is relative: 1e-6 allows 5 cm at a radius of 50000 and 20 cm at
            // 200000.
            ASSERT_NEAR(s12 / circle.radius, 1.0, 1e-6) << circle.lat << " vertex " << i << " " << vertex.x() << " "
                                                        << vertex.y() << " of " << polygon->pointCount();
        }
    }
}

} // namespace GeometryBadInputTest
