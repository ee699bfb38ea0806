// The graphic standalone: its setter table, the errors that need a layer,
// clones, JSON with colour normalisation, construction-time tracking, and
// the conversions of QML values into public graphics.

#include "FeaturesFixture.h"

#include "core/QmlError.h"
#include "features/QmlGraphic.h"
#include "geometry/QmlPoint.h"
#include "symbology/QmlSimpleMarkerSymbol.h"

#include "features/Graphic.h"

#include <QSignalSpy>

#include <cmath>
#include <memory>

// Exercises QmlGraphic while it is in no layer, then the static rtGraphic and rtGraphics, which
// turn QML values into public graphics. Handlers write signal names into one list, because the
// order of the signals is part of what is checked. The later tests follow ownership: a wrapper
// yields its own graphic, a map yields a new one under the given parent, and the list conversion
// moves a wrapper's graphic to the caller.
TEST_F(FeaturesFixture, standaloneSettersAndTheirSignals)
{
    QmlGraphic graphic;
    EXPECT_EQ(graphic.layer(), nullptr);
    EXPECT_EQ(graphic.uniqueId(), QStringLiteral("-1"));
    QStringList order;
    QObject::connect(&graphic, &QmlGraphic::geometryChanged, [&] { order << "geometry"; });
    QObject::connect(&graphic, &QmlGraphic::symbolChanged, [&] { order << "symbol"; });
    QObject::connect(&graphic, &QmlGraphic::attributesChanged, [&] { order << "attributes"; });
    QObject::connect(&graphic, &QmlGraphic::drawOrderChanged, [&] { order << "drawOrder"; });
    QObject::connect(&graphic, &QmlGraphic::visibleChanged, [&] { order << "visible"; });
    QObject::connect(&graphic, &QmlGraphic::selectedChanged, [&] { order << "selected"; });
    QObject::connect(&graphic, &QmlObject::objectChanged, [&] { order << "object"; });

    QmlPoint point;
    point.setX(1);
    point.setY(2);
    graphic.setGeometry(&point);
    QmlSimpleMarkerSymbol symbol;
    graphic.setSymbol(&symbol);
    graphic.setAttributes({ { "a", 1 } });
    // Geometry and symbol are objects, and setting either is followed by objectChanged; setting
    // the attributes is not.
    EXPECT_EQ(order, (QStringList { "geometry", "object", "symbol", "object", "attributes" }));
    order.clear();
    // The present values are read first, so the test does not rest on what the defaults are. The
    // changes below are relative to them for the same reason.
    const bool visible = graphic.isVisible();
    graphic.setVisible(visible);
    graphic.setSelected(graphic.isSelected());
    EXPECT_TRUE(order.isEmpty()) << "equal values emit nothing";
    graphic.setVisible(!visible);
    graphic.setSelected(true);
    graphic.setDrawOrder(graphic.drawOrder() + 3);
    EXPECT_EQ(order, (QStringList { "visible", "selected", "drawOrder" }));
    EXPECT_TRUE(graphic.isSelected());
    // The write went through to the public graphic and was not just kept in the wrapper.
    EXPECT_EQ(graphic.rtGraphic()->attributes().value("a"), QVariant(1));
}

TEST_F(FeaturesFixture, layerOperationsOfAStandaloneGraphicRaise)
{
    QmlGraphic graphic;
    QList<QPair<int, QString>> errors;
    QObject::connect(&graphic, &QmlObject::error, [&](QmlError* error) {
        errors.append({ int(error->category()), error->description() });
    });
    // Each of the three calls reports through the error signal, once, with the same category and
    // text.
    graphic.bringToFront();
    graphic.sendToBack();
    graphic.moveTo(QVariant());
    ASSERT_EQ(errors.size(), 3);
    for (const auto& error : errors)
        EXPECT_EQ(error, qMakePair(1, QStringLiteral("Graphic is not in a layer"))) << "the layer test comes first";
}

TEST_F(FeaturesFixture, cloneIsStandaloneAndScriptOwned)
{
    QmlGraphic graphic;
    graphic.setAttributes({ { "k", "v" } });
    // A QPointer and not a unique_ptr, because the collector is to delete the clone; a second
    // owner would delete it again.
    QPointer<QmlGraphic> clone = graphic.clone();
    ASSERT_TRUE(clone);
    EXPECT_EQ(clone->layer(), nullptr);
    EXPECT_NE(clone->rtGraphic(), graphic.rtGraphic());
    // The clone's public graphic is its child and so goes when the clone is collected.
    EXPECT_EQ(clone->rtGraphic()->parent(), clone.data());
    EXPECT_EQ(clone->attributes().value("k"), QVariant("v"));
    EXPECT_EQ(QQmlEngine::objectOwnership(clone), QQmlEngine::JavaScriptOwnership) << "nobody else holds it";
    // The returned handle is dropped at once. The clone has no parent and no script refers to it,
    // so the collector is free to take it.
    engine->newQObject(clone);
    collect();
    EXPECT_FALSE(clone) << "the collector takes an unheld clone";
}

TEST_F(FeaturesFixture, jsonNormalisesColoursWithAndWithoutSymbol)
{
    QmlGraphic graphic;
    // Two short forms of a colour are used. The name "red" becomes 255, 0, 0, 255; the outline's
    // list of two, 0 and 255, is filled up with 0 for the third value and 255 for the fourth.
    graphic.setJson(QVariantMap { { "geometry", QVariantMap { { "x", 1 }, { "y", 2 } } },
        { "symbol",
            QVariantMap { { "type", "vexaSMS" }, { "style", "vexaSMSCircle" }, { "size", 8 }, { "color", "red" },
                { "outline",
                    QVariantMap { { "type", "vexaSLS" }, { "color", QVariantList { 0, 255 } }, { "width", 1 } } } } },
        { "attributes", QVariantMap { { "n", 1 } } } });
    const QVariantMap json = graphic.json();
    EXPECT_EQ(json.value("symbol").toMap().value("color").toList(), (QVariantList { 255, 0, 0, 255 }));
    EXPECT_EQ(json.value("symbol").toMap().value("outline").toMap().value("color").toList(),
        (QVariantList { 0, 255, 0, 255 }));
    EXPECT_EQ(json.value("attributes").toMap().value("n"), QVariant(1));

    QStringList order;
    QObject::connect(&graphic, &QmlGraphic::geometryChanged, [&] { order << "geometry"; });
    QObject::connect(&graphic, &QmlGraphic::attributesChanged, [&] { order << "attributes"; });
    QObject::connect(&graphic, &QmlGraphic::uniqueIdChanged, [&] { order << "uniqueId"; });
    QObject::connect(&graphic, &QmlGraphic::layerChanged, [&] { order << "layer"; });
    // There is no symbol here, and the "color" beside the attributes belongs to none; the write
    // must cope with that.
    graphic.setJson(QVariantMap { { "attributes", QVariantMap { { "m", 2 } } }, { "color", "blue" } });
    // Geometry and attributes are each announced twice for one write, in opposite orders around
    // uniqueId. A handler for them therefore has to stand being called again.
    EXPECT_EQ(order, (QStringList { "attributes", "geometry", "uniqueId", "geometry", "attributes", "layer" }));
    // The attributes are replaced as a whole: "n" from the first write is gone.
    EXPECT_EQ(graphic.attributes(), (QVariantMap { { "m", 2 } }));
}

TEST_F(FeaturesFixture, aPointBoundAfterAssignmentStillReachesTheGraphic)
{
    // x is bound to px, so the point may be assigned to the graphic before x has its value. The
    // graphic has to follow the later change, or it would keep the point as it was at the
    // assignment.
    auto* root = make<QObject>(QStringLiteral(
        "QtObject { property real px: 3; property var graphic: Graphic { geometry: Point { x: px; y: 4 } } }"));
    ASSERT_TRUE(root);
    auto* graphic = qobject_cast<QmlGraphic*>(root->property("graphic").value<QObject*>());
    ASSERT_TRUE(graphic);
    std::unique_ptr<QmlGeometry> geometry(graphic->geometry());
    ASSERT_TRUE(geometry);
    EXPECT_EQ(geometry->json().value("x").toDouble(), 3);
    EXPECT_EQ(geometry->json().value("y").toDouble(), 4);
}

TEST_F(FeaturesFixture, rtGraphicOfQmlValues)
{
    QObject parent;
    QmlGraphic graphic;
    EXPECT_EQ(QmlGraphic::rtGraphic(QVariant::fromValue<QObject*>(&graphic), &parent), graphic.rtGraphic());
    // The new graphic is a child of parent and is deleted with it at the end of the test.
    VexaRuntimeQt::Graphic* fromMap
        = QmlGraphic::rtGraphic(QVariantMap { { "geometry", QVariantMap { { "x", 1 }, { "y", 1 } } },
                                    { "attributes", QVariantMap { { "a", 1 } } } },
            &parent);
    ASSERT_TRUE(fromMap);
    EXPECT_EQ(fromMap->parent(), &parent);
    EXPECT_EQ(fromMap->attributes().value("a"), QVariant(1));
    // A script's object literal arrives as a QJSValue and not as a map, so it is a separate case
    // for the conversion.
    const QJSValue script = engine->evaluate(QStringLiteral("({ attributes: { b: 2 } })"));
    VexaRuntimeQt::Graphic* fromScript = QmlGraphic::rtGraphic(QVariant::fromValue(script), &parent);
    ASSERT_TRUE(fromScript);
    EXPECT_EQ(fromScript->attributes().value("b"), QVariant(2));
    EXPECT_EQ(QmlGraphic::rtGraphic(QVariant(5), &parent), nullptr) << "Unknown";
    EXPECT_EQ(QmlGraphic::rtGraphic(QVariant(), &parent), nullptr);

    // Bad maps: a symbol that is no object, a 10,000-element colour list,
    // NaN coordinates; each answers a graphic or null, and nothing breaks.
    QVariantList colours;
    for (int i = 0; i < 10000; ++i)
        colours << i;
    const QVariantMap bad[] = { { { "symbol", 7 } }, { { "symbol", QVariantMap { { "color", colours } } } },
        { { "geometry", QVariantMap { { "x", std::nan("") }, { "y", std::nan("") } } } } };
    for (const QVariantMap& map : bad)
        QmlGraphic::rtGraphic(map, &parent);
}

TEST_F(FeaturesFixture, listConversionKeepsTheGraphicsOfWrappersThatGo)
{
    // Takes over the converted graphics and deletes them when the test ends.
    QObject caller;
    auto* wrapper = new QmlGraphic;
    wrapper->setAttributes({ { "w", 1 } });
    const QVariantList values { QVariant::fromValue<QObject*>(wrapper),
        QVariantMap { { "attributes", QVariantMap {} } }, 3 };
    const QList<VexaRuntimeQt::Graphic*> graphics = QmlGraphic::rtGraphics(values, &caller);
    // One entry for each value, with null for the 3, so that positions in the result match those
    // in the input.
    ASSERT_EQ(graphics.size(), 3);
    EXPECT_EQ(graphics[2], nullptr);
    QPointer<VexaRuntimeQt::Graphic> taken = graphics[0];
    // The conversion has moved the graphic from its wrapper to the caller. Had it stayed a child
    // of the wrapper, the delete below would take it along and leave the list with a dangling
    // pointer.
    EXPECT_EQ(taken->parent(), &caller);
    delete wrapper;
    ASSERT_TRUE(taken) << "the graphic outlives its wrapper";
    EXPECT_EQ(taken->attributes().value("w"), QVariant(1));
}
