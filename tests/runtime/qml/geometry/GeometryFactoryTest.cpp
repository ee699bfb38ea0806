// The geometry factory, the unit factory and the static conversions other
// wrappers use: the wrapper each type gets and who owns it, and what the
// conversions make of objects, maps and values of other kinds.

#include "LogCapture.h"

#include "geometry/QmlAngularUnit.h"
#include "geometry/QmlAreaUnit.h"
#include "geometry/QmlEnvelope.h"
#include "geometry/QmlGeometryFactory.h"
#include "geometry/QmlGeometryJsonText.h"
#include "geometry/QmlLine.h"
#include "geometry/QmlLinearUnit.h"
#include "geometry/QmlMultiPoint.h"
#include "geometry/QmlPoint.h"
#include "geometry/QmlPolygon.h"
#include "geometry/QmlPolyline.h"
#include "geometry/QmlSpatialReference.h"
#include "geometry/QmlUnitCatalogues.h"
#include "geometry/QmlUnitFactory.h"

#include "core/Unit.h"
#include "geometry/Line.h"
#include "geometry/MultiPoint.h"
#include "geometry/Polygon.h"
#include "geometry/Polyline.h"
#include "geometry/geometry_json.h"

#include <gtest/gtest.h>

#include <QJSEngine>
#include <QJsonDocument>
#include <QMetaEnum>
#include <QQmlEngine>

#include <clocale>
#include <cmath>
#include <limits>
#include <memory>

namespace GeometryFactoryTest {

using namespace VexaRuntimeQt;

// Checks how runtime geometries and units become script-facing wrappers and how variants become
// geometries again. Sharing is tested by comparing implementation pointers: a wrapper and its
// source start on the same one and must part when either is changed. Conversions never fail
// loudly: a value they cannot use yields a typeless geometry or an empty point, which callers have
// to test for. The later tests cover the unit catalogues, whose entries belong to C++ and not to
// the script engine, and the JSON writer, whose output must not depend on the process locale.
const SpatialReference webMercator(3857);

// Ten by ten and clockwise, so its area is +100, the figure several tests compare with. The path
// is closed explicitly and counts as one path.
Polygon square()
{
    Polygon polygon;
    polygon.startPath(0, 0);
    polygon.lineTo(0, 10);
    polygon.lineTo(10, 10);
    polygon.lineTo(10, 0);
    polygon.closePathWithLine();
    polygon.setSpatialReference(webMercator);
    return polygon;
}

// The geometry is held by its base type. Copying a polygon or point into it keeps the real type,
// because that lives in the shared implementation, and the factory picks the wrapper from it.
struct FactoryCase
{
    Geometry geometry;
    const char* className;
};

TEST(QmlGeometryFactory, wrapsEachTypeScriptOwnedEvenWithAParent)
{
    MultiPoint points;
    points.add(1, 2);
    Polyline line;
    line.startPath(0, 0);
    line.lineTo(1, 1);
    const FactoryCase cases[] = {
        { Point(1, 2, webMercator), "QmlPoint" },
        { Line(), "QmlLine" },
        { Envelope(1, 2, 3, 4, webMercator), "QmlEnvelope" },
        { points, "QmlMultiPoint" },
        { line, "QmlPolyline" },
        { square(), "QmlPolygon" },
    };
    // Declared before the loop so it outlives each wrapper made under it.
    QObject parent;
    for (const FactoryCase& c : cases) {
        std::unique_ptr<QmlGeometry> wrapper(QmlGeometryFactory::create(c.geometry, &parent));
        ASSERT_TRUE(wrapper) << c.className;
        EXPECT_STREQ(wrapper->metaObject()->className(), c.className);
        EXPECT_EQ(wrapper->parent(), &parent);
        // Ownership is set explicitly by the factory, so having a parent must not turn it into C++
        // ownership.
        EXPECT_EQ(QQmlEngine::objectOwnership(wrapper.get()), QQmlEngine::JavaScriptOwnership);
        EXPECT_EQ(int(wrapper->geometryType()), int(c.geometry.geometryType()));
        // Shared until either side changes.
        EXPECT_EQ(wrapper->geometry().get_impl(), c.geometry.get_impl()) << c.className;
        // Detached before the unique_ptr deletes it, so the wrapper has a single owner at that
        // point.
        wrapper->setParent(nullptr);
    }
}

TEST(QmlGeometryFactory, theWrapperAndTheValueChangeApart)
{
    const Polygon original = square();
    std::unique_ptr<QmlGeometry> wrapper(QmlGeometryFactory::create(original));
    auto* polygon = qobject_cast<QmlPolygon*>(wrapper.get());
    ASSERT_TRUE(polygon);
    // The first change must separate the two. Were the implementation still shared, the original
    // would lose its only path and its area of 100.
    polygon->removePath(0);
    EXPECT_EQ(polygon->pathCount(), 0);
    EXPECT_EQ(original.pathCount(), 1);
    EXPECT_DOUBLE_EQ(original.calculateArea2D(), 100);

    std::unique_ptr<QmlEnvelope> envelope(qobject_cast<QmlEnvelope*>(QmlGeometryFactory::create(Envelope(1, 2, 3, 4))));
    ASSERT_TRUE(envelope);
    // The coordinate cache came from the value: one bound changes one bound.
    envelope->setXMax(5);
    // The width goes from 3 - 1 = 2 to 5 - 1 = 4. A cache that started out empty would lose xMin
    // and yMax when the one new bound is written back.
    EXPECT_DOUBLE_EQ(envelope->width(), 4);
    EXPECT_DOUBLE_EQ(envelope->yMax(), 4);
}

TEST(QmlGeometryFactory, refusesATypelessGeometryWithACriticalLine)
{
    LogCapture log;
    EXPECT_EQ(QmlGeometryFactory::create(Geometry()), nullptr);
    EXPECT_TRUE(log.contains(QStringLiteral("Unhandled geometry type: 0")));
    // Fatal on failure, because last() on an empty list is undefined.
    ASSERT_FALSE(log.entries().isEmpty());
    EXPECT_EQ(log.entries().last().type, QtCriticalMsg);
    EXPECT_EQ(log.entries().last().category, QStringLiteral("Terrix.Runtime.Geometry"));
}

TEST(QmlGeometryFactory, anEmptyPolygonStaysAPolygon)
{
    std::unique_ptr<QmlGeometry> wrapper(QmlGeometryFactory::create(Polygon()));
    // The cast proves that the wrapper is chosen by type and not by content: a polygon without
    // paths must not be taken for a typeless geometry.
    auto* polygon = qobject_cast<QmlPolygon*>(wrapper.get());
    ASSERT_TRUE(polygon);
    EXPECT_EQ(polygon->pathCount(), 0);
    EXPECT_EQ(polygon->pointCount(), 0);
    EXPECT_FALSE(polygon->hasZ());
}

TEST(QmlGeometryConversions, readGeometriesFromObjectsAndMaps)
{
    QmlPolygon polygon(square(), nullptr);
    // A variant may hold the wrapper as a plain QObject pointer or as its own class. Both must
    // reach the same shared implementation, not a copy of it.
    EXPECT_EQ(
        QmlGeometry::rtGeometry(QVariant::fromValue<QObject*>(&polygon)).get_impl(), polygon.geometry().get_impl());
    EXPECT_EQ(QmlGeometry::rtGeometry(QVariant::fromValue(&polygon)).get_impl(), polygon.geometry().get_impl());
    // A typed null pointer is not an invalid variant: it still names the wrapper class, so the
    // conversion has to check the pointer itself.
    EXPECT_EQ(QmlGeometry::rtGeometry(QVariant::fromValue<QmlPolygon*>(nullptr)).geometryType(), GeometryTypeGeometry);
    QObject notAGeometry;
    EXPECT_EQ(QmlGeometry::rtGeometry(QVariant::fromValue(&notAGeometry)).geometryType(), GeometryTypeGeometry);

    const QVariantMap map = QmlGeometry::toVariantMap(square());
    ASSERT_TRUE(map.contains(QStringLiteral("rings")));
    // The two geometries are separate objects, so they are compared by their JSON text and not by
    // pointer.
    EXPECT_EQ(geometry_to_json(QmlGeometry::rtGeometry(map)), geometry_to_json(square()));
    QJSEngine engine;
    // Scripts may hand over an object still wrapped as a QJSValue, which has to be unwrapped
    // before it can be read as a map. The engine is declared first because the value depends on
    // it.
    const QJSValue scripted = engine.toScriptValue(map);
    const Geometry fromScript = QmlGeometry::rtGeometry(QVariant::fromValue(scripted));
    EXPECT_EQ(fromScript.geometryType(), GeometryTypePolygon);
    EXPECT_DOUBLE_EQ(fromScript.calculateArea2D(), 100);

    // The first value is valid point JSON, but as a string: text is not parsed here, only maps and
    // wrappers are read. The last has the right key with an unusable value.
    for (const QVariant& other : { QVariant(QStringLiteral("{\"x\":1,\"y\":2}")), QVariant(42), QVariant(),
             QVariant(QVariantList { 1, 2 }), QVariant(QVariantMap { { QStringLiteral("x"), QStringLiteral("a") } }) })
        EXPECT_EQ(QmlGeometry::rtGeometry(other).geometryType(), GeometryTypeGeometry) << other.typeName();
}

TEST(QmlGeometryConversions, readPointsOnlyFromPoints)
{
    QmlPoint point(Point(1, 2, webMercator), nullptr);
    EXPECT_EQ(QmlPoint::rtPoint(QVariant::fromValue(&point)).get_impl(), point.geometry().get_impl());
    const QVariantMap pointMap { { QStringLiteral("x"), 3 }, { QStringLiteral("y"), 4 } };
    const Point fromMap = QmlPoint::rtPoint(pointMap);
    EXPECT_DOUBLE_EQ(fromMap.x(), 3);
    EXPECT_DOUBLE_EQ(fromMap.y(), 4);
    // The map is a good geometry of the wrong type. It gives an empty point, not one taken from
    // the polygon's vertices.
    EXPECT_TRUE(QmlPoint::rtPoint(QmlGeometry::toVariantMap(square())).isEmpty());
    QmlPolygon polygon(square(), nullptr);
    EXPECT_TRUE(QmlPoint::rtPoint(QVariant::fromValue(&polygon)).isEmpty());
    EXPECT_TRUE(QmlPoint::rtPoint(QVariant::fromValue<QmlPoint*>(nullptr)).isEmpty());
    EXPECT_TRUE(QmlPoint::rtPoint(QVariant(7)).isEmpty());
}

TEST(QmlGeometryConversions, theValueOverloadOfTheSpatialReferenceSetter)
{
    QmlPolyline line;
    line.startPath(0, 0);
    line.lineTo(1, 1);
    int references = 0;
    int validity = 0;
    QObject::connect(&line, &QmlGeometry::spatialReferenceChanged, [&] { ++references; });
    QObject::connect(&line, &QmlGeometry::validChanged, [&] { ++validity; });
    // The line already has two points, so the spatial reference is the one thing it lacks to be
    // valid. Setting it therefore has to signal both the reference and the validity, once each.
    EXPECT_FALSE(line.isValid());
    line.setSpatialReference(webMercator);
    EXPECT_TRUE(line.isValid());
    EXPECT_EQ(line.geometry().spatialReference().wkid(), 3857);
    EXPECT_EQ(references, 1);
    EXPECT_EQ(validity, 1);
}

TEST(QmlSpatialReferenceTest, oneWgs84ForTheProcess)
{
    const SpatialReference& first = QmlSpatialReference::wgs84SpatialReference();
    // Addresses are compared, not values: the function returns a reference to one shared object,
    // so callers may keep it.
    EXPECT_EQ(&first, &QmlSpatialReference::wgs84SpatialReference());
    EXPECT_EQ(first.wkid(), 4326);
}

TEST(QmlUnitFactoryTest, wrapsByKindAndRefusesAUnitOfNone)
{
    EXPECT_EQ(QmlUnitFactory::create(nullptr), nullptr);
    const std::unique_ptr<Unit> degree(Unit::create(9102));
    std::unique_ptr<QmlUnit> wrapped(QmlUnitFactory::create(degree.get()));
    ASSERT_TRUE(wrapped);
    EXPECT_STREQ(wrapped->metaObject()->className(), "QmlAngularUnit");
    EXPECT_EQ(wrapped->wkid(), 9102);
    // The wrapper holds a unit of its own, so it does not depend on how long the caller's lives.
    EXPECT_NE(wrapped->unit(), degree.get());
    EXPECT_EQ(QQmlEngine::objectOwnership(wrapped.get()), QQmlEngine::JavaScriptOwnership);

    // An angular code held as a linear unit is wrapped by its kind.
    QmlLinearUnit linear(9102, nullptr);
    std::unique_ptr<QmlUnit> byKind(QmlUnitFactory::create(linear.unit()));
    EXPECT_STREQ(byKind->metaObject()->className(), "QmlAngularUnit");

    LogCapture log;
    const Unit none(nullptr);
    // A unit built from null is not a null pointer. It passes the null check tested at the top and
    // must be refused by its kind, with a log line that the plain null case does not need.
    EXPECT_EQ(QmlUnitFactory::create(&none), nullptr);
    EXPECT_TRUE(log.contains(QStringLiteral("Unknown unit type 3")));
}

// Checks a catalogue against its enumeration, position by position: entry i must carry the code of
// the enumeration's key i, so adding or moving a code means changing both. The sizes are asserted
// first because the loop indexes both by the same i. C++ ownership matters because the units are
// shared by all callers, and the script engine would otherwise be free to collect them.
template <typename Code, typename Unit>
void expectCatalogueOf(const QList<Unit*>& units, int size, UnitType kind)
{
    const QMetaEnum codes = QMetaEnum::fromType<Code>();
    ASSERT_EQ(units.size(), size);
    ASSERT_EQ(codes.keyCount(), size);
    for (int i = 0; i < size; ++i) {
        EXPECT_EQ(units.at(i)->wkid(), codes.value(i)) << codes.key(i);
        EXPECT_EQ(int(units.at(i)->unitType()), int(kind)) << codes.key(i);
        EXPECT_EQ(QQmlEngine::objectOwnership(units.at(i)), QQmlEngine::CppOwnership);
    }
}

TEST(QmlUnitCataloguesTest, oneUnitPerCodeInTheEnumerationsOrder)
{
    expectCatalogueOf<QmlEnums::AngularUnitCode>(QmlUnitCatalogues::angularUnits(), 10, UnitTypeAngular);
    expectCatalogueOf<QmlEnums::AreaUnitCode>(QmlUnitCatalogues::areaUnits(), 61, UnitTypeArea);
    expectCatalogueOf<QmlEnums::LinearUnitCode>(QmlUnitCatalogues::linearUnits(), 57, UnitTypeLinear);
    // Two calls must give the same unit object, not a new one of equal value.
    EXPECT_EQ(QmlUnitCatalogues::linearUnits().first(), QmlUnitCatalogues::linearUnits().first());
}

TEST(QmlGeometryJsonTextTest, writesWhatQtReadsBackUnderAnyLocale)
{
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    // Copied into a string because the next setlocale call may overwrite the storage the returned
    // pointer refers to.
    const std::string kept = previous ? previous : "C";
    // A decimal comma where the machine has such a locale.
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    // Each entry aims at one way to go wrong: 0.1 at the decimal separator, 1e308 and -2.5e-300 at
    // exponents, the odd key and value at escaping, and the flags at null inside a list.
    const QVariantMap map {
        { QStringLiteral("rings"),
            QVariantList { QVariantList { QVariantList { 0.1, 1e308 }, QVariantList { -2.5e-300, 3 } } } },
        { QStringLiteral("text \"quoted\"\n\u00e9\u0001"), QStringLiteral("a\\b\t") },
        { QStringLiteral("flags"), QVariantList { true, false, QVariant() } },
        { QStringLiteral("big"), qlonglong(1) << 53 },
    };
    const QString text = QmlGeometryJsonText::fromMap(map);
    // Restored before the first assertion, since a fatal one returns at once and would leave the
    // changed locale to later tests.
    std::setlocale(LC_NUMERIC, kept.c_str());
    QJsonParseError error;
    const QVariantMap read = QJsonDocument::fromJson(text.toUtf8(), &error).toVariant().toMap();
    ASSERT_EQ(error.error, QJsonParseError::NoError) << text.toStdString();
    EXPECT_EQ(read.value(QStringLiteral("rings")), map.value(QStringLiteral("rings")));
    EXPECT_EQ(read.value(QStringLiteral("text \"quoted\"\n\u00e9\u0001")).toString(), QStringLiteral("a\\b\t"));
    // 2^53 is 9007199254740992. Written with fewer digits, as a default floating-point format
    // would do, it would read back as another number.
    EXPECT_EQ(read.value(QStringLiteral("big")).toLongLong(), qlonglong(1) << 53);
    // The invalid variant must be written as null. Dropping it would leave two elements and shift
    // any that followed.
    EXPECT_EQ(read.value(QStringLiteral("flags")).toList().size(), 3);

    const QVariantMap odd { { QStringLiteral("x"), std::numeric_limits<double>::quiet_NaN() },
        { QStringLiteral("y"), std::numeric_limits<double>::infinity() } };
    // JSON has no form for NaN or infinity, so both become null and the text stays parseable. The
    // exact comparison holds because a QVariantMap is ordered by key.
    EXPECT_EQ(QmlGeometryJsonText::fromMap(odd), QStringLiteral("{\"x\":null,\"y\":null}"));
}

} // namespace GeometryFactoryTest
