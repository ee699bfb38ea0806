// The two factories over every public type code, the swatch geometry of each
// kind, and the colours of symbol maps.

#include "LogCapture.h"

#include "symbology/QmlClassBreaksRenderer.h"
#include "symbology/QmlPictureMarkerSymbol.h"
#include "symbology/QmlRendererFactory.h"
#include "symbology/QmlSimpleFillSymbol.h"
#include "symbology/QmlSimpleLineSymbol.h"
#include "symbology/QmlSimpleMarkerSymbol.h"
#include "symbology/QmlSimpleRenderer.h"
#include "symbology/QmlSymbolFactory.h"
#include "symbology/QmlSymbolJson.h"
#include "symbology/QmlTextSymbol.h"
#include "symbology/QmlUniqueValueRenderer.h"

#include "geometry/MultiPath.h"
#include "geometry/Point.h"
#include "symbology/ClassBreaksRenderer.h"
#include "symbology/DictionaryRenderer.h"
#include "symbology/MultiLayerSymbol.h"
#include "symbology/PictureMarkerSymbol.h"
#include "symbology/SimpleFillSymbol.h"
#include "symbology/SimpleLineSymbol.h"
#include "symbology/SimpleMarkerSymbol.h"
#include "symbology/SimpleRenderer.h"
#include "symbology/TextSymbol.h"
#include "symbology/UniqueValueRenderer.h"

#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QQmlEngine>

#include <memory>

namespace FactoriesTest {

using namespace VexaRuntimeQt;

TEST(QmlSymbolFactory, baseTypesOfEveryCode)
{
    // Each pair is a type code and the base type expected for it. Codes 0 to 3 and 6 are their own
    // base, 7 to 10 give 1, 11 gives 2, 12 and 13 give 3, and the rest, -1 included, fall back to
    // 0.
    const QList<QPair<int, int>> table { { 0, 0 }, { 1, 1 }, { 2, 2 }, { 3, 3 }, { 4, 0 }, { 5, 0 }, { 6, 6 }, { 7, 1 },
        { 8, 1 }, { 9, 1 }, { 10, 1 }, { 11, 2 }, { 12, 3 }, { 13, 3 }, { 14, 0 }, { -1, 0 } };
    for (const auto& row : table)
        EXPECT_EQ(QmlSymbolFactory::baseType(row.first), row.second) << row.first;
}

TEST(QmlSymbolFactory, givesTheClassOfEachKindOverTheSameSymbol)
{
    QObject parent;
    // The symbol is held as a plain Symbol, so its C++ class is gone by the time the factory sees
    // it; the kind has to come from the symbol's own data. A null className means that the factory
    // must refuse the symbol and return null.
    struct Row
    {
        Symbol symbol;
        const char* className;
    };
    // The last five rows are an empty symbol, a multilayer one and the bare marker, line and fill
    // bases: none has a QML class of its own here.
    const QList<Row> table {
        { SimpleMarkerSymbol(), "QmlSimpleMarkerSymbol" },
        { PictureMarkerSymbol(), "QmlPictureMarkerSymbol" },
        { TextSymbol(), "QmlTextSymbol" },
        { SimpleLineSymbol(), "QmlSimpleLineSymbol" },
        { SimpleFillSymbol(), "QmlSimpleFillSymbol" },
        { Symbol(), nullptr },
        { MultiLayerSymbol(), nullptr },
        { MarkerSymbol(), nullptr },
        { LineSymbol(), nullptr },
        { FillSymbol(), nullptr },
    };
    for (const Row& row : table) {
        // The wrapper has both a parent and this unique_ptr. It dies first, at the end of each
        // pass, and its destructor takes it out of the parent's children, so it is not deleted
        // twice.
        std::unique_ptr<QmlSymbol> object(QmlSymbolFactory::create(row.symbol, &parent));
        if (!row.className) {
            EXPECT_FALSE(object) << row.symbol.type();
            continue;
        }
        ASSERT_TRUE(object) << row.className;
        EXPECT_STREQ(object->metaObject()->className(), row.className);
        EXPECT_EQ(object->parent(), &parent);
        // Qt reports CppOwnership for an object nobody has marked, so this holds only if the
        // factory set the ownership itself. The engine still leaves an object with a parent
        // uncollected.
        EXPECT_EQ(QQmlEngine::objectOwnership(object.get()), QQmlEngine::JavaScriptOwnership);
        EXPECT_EQ(int(object->symbolType()), row.symbol.type());
    }
}

// An edit through the QML object reaches the public symbol, and back.
TEST(QmlSymbolFactory, editsReachThePublicSymbol)
{
    // The wrapper is made from this symbol and must share its data: the colour and size set
    // through the wrapper are read here, and the style set here is read through the wrapper.
    SimpleMarkerSymbol marker;
    std::unique_ptr<QmlSymbol> object(QmlSymbolFactory::create(marker, nullptr));
    auto* qmlMarker = qobject_cast<QmlSimpleMarkerSymbol*>(object.get());
    ASSERT_TRUE(qmlMarker);
    qmlMarker->setColor(Qt::blue);
    qmlMarker->setSize(23);
    EXPECT_EQ(marker.color(), QColor(Qt::blue));
    EXPECT_EQ(marker.size(), 23);
    marker.setStyle(SimpleMarkerSymbolStyleSquare);
    EXPECT_EQ(qmlMarker->style(), QmlEnums::SimpleMarkerSymbolStyleSquare);

    // The symbol fetched from the renderer is a temporary that is gone once the wrapper exists, so
    // the later write goes through data shared with the renderer.
    SimpleRenderer renderer(SimpleLineSymbol(Qt::red, 2, SimpleLineSymbolStyleSolid), nullptr);
    std::unique_ptr<QmlSymbol> line(QmlSymbolFactory::create(renderer.symbol(nullptr), nullptr));
    qobject_cast<QmlSimpleLineSymbol*>(line.get())->setWidth(7);
    // Fetches the symbol anew: 7 instead of the initial 2 shows that the write reached the
    // renderer's symbol and not a detached copy.
    EXPECT_EQ(LineSymbol(renderer.symbol(nullptr)).width(), 7.0f);
}

TEST(QmlRendererFactory, givesTheClassOfEachKind)
{
    QObject parent;
    SimpleRenderer simple;
    UniqueValueRenderer uniqueValue;
    ClassBreaksRenderer classBreaks;
    DictionaryRenderer dictionary;
    // A null class name marks input that must give null: the dictionary renderer, which has no
    // wrapper class here, and a null pointer.
    const QList<QPair<Renderer*, const char*>> table { { &simple, "QmlSimpleRenderer" },
        { &uniqueValue, "QmlUniqueValueRenderer" }, { &classBreaks, "QmlClassBreaksRenderer" },
        { &dictionary, nullptr }, { nullptr, nullptr } };
    for (const auto& row : table) {
        std::unique_ptr<QmlRenderer> object(QmlRendererFactory::create(row.first, &parent));
        if (!row.second) {
            EXPECT_FALSE(object);
            continue;
        }
        ASSERT_TRUE(object) << row.second;
        EXPECT_STREQ(object->metaObject()->className(), row.second);
        EXPECT_EQ(object->rtRenderer(), row.first);
        EXPECT_EQ(object->parent(), &parent);
        EXPECT_EQ(QQmlEngine::objectOwnership(object.get()), QQmlEngine::JavaScriptOwnership);
    }
    // Wrapping does not own: the renderer outlives its wrapper.
    delete QmlRendererFactory::create(&classBreaks, nullptr);
    EXPECT_EQ(classBreaks.type(), 3);
}

// The wrapper must notice that its renderer is gone: reads then give empty values and writes are
// dropped, with no access to the deleted object.
TEST(QmlRendererFactory, wrappedRendererDeletedByItsOwner)
{
    auto* renderer = new ClassBreaksRenderer;
    std::unique_ptr<QmlRenderer> object(QmlRendererFactory::create(renderer, nullptr));
    delete renderer;
    auto* classBreaks = qobject_cast<QmlClassBreaksRenderer*>(object.get());
    // A named, non-const variable, because the count function takes a pointer to the list property
    // itself.
    QQmlListProperty<QmlClassBreakInfo> breaks = classBreaks->classBreaks();
    EXPECT_EQ(breaks.count(&breaks), 0);
    // Reading the name back as empty shows that the wrapper does not keep the written value for
    // itself.
    classBreaks->setAttributeName(QStringLiteral("pop"));
    EXPECT_TRUE(classBreaks->attributeName().isEmpty());
    EXPECT_TRUE(classBreaks->json().isEmpty());
}

TEST(QmlRendererFactory, fromJsonOnlyForTheRendererName)
{
    // The "type" entry picks the class; field1 comes back as the single attribute name and
    // defaultLabel as it stands.
    const QVariantMap json { { QStringLiteral("type"), QStringLiteral("uniqueValue") },
        { QStringLiteral("field1"), QStringLiteral("kind") },
        { QStringLiteral("defaultLabel"), QStringLiteral("other") } };
    std::unique_ptr<QmlRenderer> object(QmlRendererFactory::createFromJson(QStringLiteral("Renderer"), json));
    auto* uniqueValue = qobject_cast<QmlUniqueValueRenderer*>(object.get());
    ASSERT_TRUE(uniqueValue);
    EXPECT_EQ(uniqueValue->defaultLabel(), QStringLiteral("other"));
    EXPECT_EQ(uniqueValue->attributeNames(), QStringList { QStringLiteral("kind") });
    // The new public renderer is the QML object's child.
    EXPECT_EQ(uniqueValue->rtRenderer()->parent(), uniqueValue);

    // The name must match "Renderer" exactly, case included, and even the name of the concrete
    // class is refused. With the right name, a "type" of dictionary or an unknown one still gives
    // null.
    EXPECT_FALSE(QmlRendererFactory::createFromJson(QStringLiteral("renderer"), json));
    EXPECT_FALSE(QmlRendererFactory::createFromJson(QStringLiteral("UniqueValueRenderer"), json));
    EXPECT_FALSE(QmlRendererFactory::createFromJson(QStringLiteral("Renderer"), { { "type", "dictionary" } }));
    EXPECT_FALSE(QmlRendererFactory::createFromJson(QStringLiteral("Renderer"), { { "type", "nothing" } }));
}

TEST(QmlSymbolDefaultGeometry, byBaseType)
{
    const Point point(QmlTextSymbol().defaultGeometry());
    EXPECT_EQ(point.geometryType(), GeometryTypePoint);
    EXPECT_EQ(point.x(), 0.0);
    EXPECT_EQ(point.y(), 0.0);
    // The swatch coordinates are bare numbers tied to no map.
    EXPECT_TRUE(point.spatialReference().isEmpty());

    const MultiPath line(QmlSimpleLineSymbol().defaultGeometry());
    EXPECT_EQ(line.geometryType(), GeometryTypePolyline);
    const QList<QPointF> linePoints { { 0, 0 }, { 1, -2 }, { 2, 0 }, { 3, -2 } };
    // Only the first four points are pinned, so a longer line passes too. The assertion also keeps
    // the loop from reading past the end.
    ASSERT_GE(line.pointCount(), linePoints.size());
    for (int i = 0; i < linePoints.size(); ++i)
        EXPECT_EQ(line.qpoint(i), linePoints.at(i)) << i;

    const MultiPath polygon(QmlSimpleFillSymbol().defaultGeometry());
    EXPECT_EQ(polygon.geometryType(), GeometryTypePolygon);
    const QList<QPointF> polygonPoints { { 0, 0 }, { 0, -3 }, { 3, -3 }, { 2, -1 }, { 2, 0 } };
    ASSERT_EQ(polygon.pointCount(), polygonPoints.size());
    for (int i = 0; i < polygonPoints.size(); ++i)
        EXPECT_EQ(polygon.qpoint(i), polygonPoints.at(i)) << i;
    // The path counts as closed although its five points do not repeat the first one, so
    // pointCount() leaves out the closing step.
    EXPECT_TRUE(polygon.isClosedPath(0));
}

// A symbol object over an empty symbol (a refused kind stays empty) has no
// swatch geometry.
TEST(QmlSymbolDefaultGeometry, noneForSymbolsWithoutKind)
{
    // Building the marker symbol from an empty Symbol gives a wrapper of a definite class whose
    // symbol has no kind to choose a geometry by.
    QmlSimpleMarkerSymbol marker(SimpleMarkerSymbol(Symbol()), nullptr);
    // Declared before the call, whose message it has to catch.
    LogCapture log;
    EXPECT_TRUE(marker.defaultGeometry().isEmpty());
    EXPECT_TRUE(log.contains(QStringLiteral("Default geometry")));
}

// Text that is not a JSON object gives an empty map rather than an error, so a typing slip in both
// columns of a row would compare as equal.
QVariantMap parsed(const char* json)
{
    return QJsonDocument::fromJson(json).toVariant().toMap();
}

TEST(QmlSymbolJson, normalizesColours)
{
    // Each pair is the input and the expected result. Names and hex strings become four numbers; a
    // short array is filled with 0 for missing colours and 255 for alpha, so [0,255] becomes
    // [0,255,0,255]; a long one is cut to four. A missing colour is not added. The same holds
    // inside "outline" and "symbol", while "geometry" and "attributes" pass through unchanged.
    const QList<QPair<const char*, const char*>> table {
        { R"({"type":"vexaSMS","color":[255,0]})", R"({"type":"vexaSMS","color":[255,0,0,255]})" },
        { R"({"color":"#ff0000"})", R"({"color":[255,0,0,255]})" },
        { R"({"color":"red","size":4})", R"({"color":[255,0,0,255],"size":4})" },
        { R"({"color":[1,2,3,4,5,6]})", R"({"color":[1,2,3,4]})" },
        { R"({"size":4})", R"({"size":4})" },
        { R"({"color":"blue","outline":{"color":"red","width":2}})",
            R"({"color":[0,0,255,255],"outline":{"color":[255,0,0,255],"width":2}})" },
        { R"({"outline":{}})", R"({"outline":{}})" },
        { R"({"geometry":{"x":1},"attributes":{"a":1},"symbol":{"color":"red","outline":{"color":[0,255]}}})",
            R"({"geometry":{"x":1},"attributes":{"a":1},"symbol":{"color":[255,0,0,255],"outline":{"color":[0,255,0,255]}}})" },
    };
    // Compared as JSON documents, so it does not matter whether a number sits in the map as an int
    // or a double.
    for (const auto& row : table)
        EXPECT_EQ(QJsonDocument::fromVariant(normalizeSymbolColors(parsed(row.first))),
            QJsonDocument::fromVariant(parsed(row.second)))
            << row.first;
}

TEST(QmlSymbolJson, symbolJsonMap)
{
    EXPECT_EQ(symbolJsonMap(SimpleLineSymbol()).value(QStringLiteral("type")), QStringLiteral("vexaSLS"));
    // Starts after the first conversion, so the check for no entries covers the empty symbol
    // alone: unlike its default geometry, its JSON is empty without a message.
    LogCapture log;
    EXPECT_TRUE(symbolJsonMap(Symbol()).isEmpty());
    EXPECT_TRUE(log.entries().isEmpty());
}

} // namespace FactoriesTest
