// The graphics layer from QML's side: ids as text, the graphics list and
// its cache, declared graphics, rendering mode changes, selection colour,
// draw order at the int limits, unknown ids, and bad input.

#include "MapFixture.h"

#include "core/QmlError.h"
#include "core/QmlRuntimeUtility.h"
#include "features/QmlGraphic.h"
#include "layers/QmlGraphicsLayer.h"

#include "layers/GraphicsLayer.h"

#include <QSignalSpy>

#include <algorithm>

#include <climits>
#include <cmath>

namespace {

// The x coordinate is repeated as the attribute x, so a test can tell which graphic it got back by
// its attributes: pointMap(3, 4) is the one whose x reads 3.
QVariantMap pointMap(double x, double y)
{
    return { { "geometry", QVariantMap { { "x", x }, { "y", y } } },
        { "symbol",
            QVariantMap { { "type", "vexaSMS" }, { "style", "vexaSMSCircle" }, { "size", 8 }, { "color", "red" } } },
        { "attributes", QVariantMap { { "x", x } } } };
}

} // namespace

TEST_F(MapFixture, addGraphicAnswersIdsAsText)
{
    QmlGraphicsLayer layer;
    QSignalSpy changed(&layer, &QmlGraphicsLayer::graphicsChanged);
    QmlGraphic graphic;
    graphic.setJson(pointMap(1, 2));
    // Attached after setJson, so the single layerChanged counted below can only come from the add.
    QSignalSpy layerChanged(&graphic, &QmlGraphic::layerChanged);
    const QString id = layer.addGraphic(QVariant::fromValue<QObject*>(&graphic));
    // Text that is not a number converts to 0, so this rules out an empty or wordy answer as well
    // as the failure answer -1.
    EXPECT_GT(id.toLongLong(), 0);
    EXPECT_EQ(graphic.uniqueId(), id);
    EXPECT_EQ(graphic.layer(), &layer);
    EXPECT_EQ(layerChanged.count(), 1);
    const QString fromMap = layer.addGraphic(pointMap(3, 4));
    // Ids grow with each add. theGraphicsListAndItsCache leans on this rule to find out which
    // graphic was added first.
    EXPECT_GT(fromMap.toLongLong(), id.toLongLong());
    EXPECT_EQ(changed.count(), 2);
    QStringList ids = layer.graphicIds();
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (QStringList { id, fromMap }));

    EXPECT_EQ(layer.addGraphic(QVariant::fromValue<QObject*>(&graphic)), QStringLiteral("-1")) << "already in";
    // A bare number is neither a graphic object nor a map describing one. It gets the same answer
    // as the duplicate above, the text -1 and not an empty string.
    EXPECT_EQ(layer.addGraphic(QVariant(5)), QStringLiteral("-1"));
    EXPECT_EQ(changed.count(), 2) << "failures emit nothing";

    // Handed to scripts, which own them: here the test does.
    std::unique_ptr<QmlGraphic> bound(layer.graphic(QStringLiteral("x")));
    ASSERT_TRUE(bound);
    EXPECT_EQ(bound->uniqueId(), QString()) << "id 0 names no graphic";
    EXPECT_EQ(layer.graphic(id), &graphic) << "a graphic keeps its wrapper";
    std::unique_ptr<QmlGraphic> ownedOther(layer.graphic(fromMap));
    QmlGraphic* other = ownedOther.get();
    ASSERT_TRUE(other);
    EXPECT_EQ(other->attributes().value("x"), QVariant(3.0));
    EXPECT_EQ(other->layer(), &layer);

    // In a layer, changes go through the layer by id.
    other->setAttributes({ { "x", 9 } });
    // Reads the public layer and not the wrapper, so a setter that changed only the wrapper's own
    // state would fail here.
    EXPECT_EQ(layer.rtGraphicsLayer()->graphic(fromMap.toLongLong())->attributes().value("x"), QVariant(9));
    QList<QPair<int, QString>> errors;
    QObject::connect(other, &QmlObject::error, [&](QmlError* error) {
        errors.append({ int(error->category()), error->description() });
    });
    // An empty QVariant holds no point. The whole error list is compared afterwards, so a second
    // error or another category fails the test as much as no error at all.
    other->moveTo(QVariant());
    EXPECT_EQ(errors, (QList<QPair<int, QString>> { { 2, QStringLiteral("Cannot move to null point") } }));

    // Two sorts of unknown id are tried: 424242 is a well-formed number that belongs to no graphic
    // here, and nope does not parse as a number. Queries and updates alike must answer false.
    EXPECT_FALSE(layer.isGraphicVisible(QStringLiteral("424242")));
    EXPECT_FALSE(layer.isGraphicSelected(QStringLiteral("nope")));
    EXPECT_FALSE(layer.updateGraphicDrawOrder(QStringLiteral("424242"), 3));
    EXPECT_FALSE(layer.updateGraphic(QStringLiteral("424242"), pointMap(0, 0)));
    layer.selectGraphic(id);
    EXPECT_EQ(layer.selectionIds(), QStringList { id });
    layer.removeGraphic(id);
    EXPECT_EQ(layer.graphicIds(), QStringList { fromMap });
    layer.removeAllGraphics();
    EXPECT_TRUE(layer.graphicIds().isEmpty());
}

TEST_F(MapFixture, theGraphicsListAndItsCache)
{
    // Each graphic carries a number n in declaration order, which is the only way to tell
    // afterwards which declaration a wrapper came from.
    auto* layer = make<QmlGraphicsLayer>(
        QStringLiteral("GraphicsLayer { Graphic { attributes: ({ n: 1 }); geometry: Point { x: 1; y: 1 } }"
                       " Graphic { attributes: ({ n: 2 }); geometry: Point { x: 2; y: 2 } } }"));
    ASSERT_TRUE(layer);
    // The list property is a set of function pointers. Calling them with the property itself as
    // argument takes the same path as a QML expression that reads the list.
    QQmlListProperty<QmlGraphic> list = layer->graphics();
    ASSERT_EQ(list.count(&list), 2) << "declared graphics joined at completion";
    QmlGraphic* first = list.at(&list, 0);
    QmlGraphic* second = list.at(&list, 1);
    // The position in the list is not taken as the order of adding. The smaller id was given out
    // first, so after the swap first must be the graphic declared with n 1.
    if (first->uniqueId().toLongLong() > second->uniqueId().toLongLong())
        std::swap(first, second);
    EXPECT_EQ(first->attributes().value("n"), QVariant(1)) << "added in declaration order";
    EXPECT_EQ(second->attributes().value("n"), QVariant(2));
    // Wrappers made for graphics without one belong to whoever asked.
    std::unique_ptr<QmlGraphic> outside(list.at(&list, 7));
    // Index 7 is past the end of a list of two. The answer is a wrapper with an empty id and not
    // null, so it can be used without a null check.
    EXPECT_EQ(outside->uniqueId(), QString());

    // An add shows in the filled cache at once.
    const QString added = layer->addGraphic(pointMap(5, 5));
    ASSERT_EQ(list.count(&list), 3);
    std::unique_ptr<QmlGraphic> third(list.at(&list, 2));
    // The new graphic takes the index after the last one: with two declared graphics it is found
    // at 2.
    EXPECT_EQ(third->uniqueId(), added);

    QSignalSpy changed(layer, &QmlGraphicsLayer::graphicsChanged);
    // The layer is the QObject parent, so the wrapper is freed with the layer at the latest and
    // the test holds no owner for it.
    auto* appended = new QmlGraphic(layer);
    list.append(&list, appended);
    EXPECT_EQ(list.count(&list), 4);
    EXPECT_EQ(changed.count(), 0) << "list appends are silent";
    list.clear(&list);
    EXPECT_EQ(list.count(&list), 0);
    // The layer's own count is checked beside the list's, because a clear that only emptied the
    // cache would pass the check above.
    EXPECT_EQ(layer->numberOfGraphics(), 0);
}

TEST_F(MapFixture, addThenReadStaysLinear)
{
    // A read follows every add. If each read rebuilt the cache from the layer, the loop would
    // handle 5000 * 5001 / 2, about 12.5 million entries, instead of 5000. No time is measured, so
    // a return to that cost shows as a slow run and not as a failed check.
    QmlGraphicsLayer layer;
    QQmlListProperty<QmlGraphic> list = layer.graphics();
    for (int i = 0; i < 5000; ++i) {
        layer.addGraphic(pointMap(i, i));
        ASSERT_EQ(list.count(&list), i + 1);
    }
    EXPECT_EQ(layer.graphicIds().size(), 5000);
    // Both sides are compared unsorted, so the wrapper must list the same ids in the same order as
    // the public layer.
    EXPECT_EQ(QmlRuntimeUtility::idsToStringList(layer.rtGraphicsLayer()->graphicIds()), layer.graphicIds());
}

TEST_F(MapFixture, renderingModeOnlyWhileUninitialisedAndInNoMap)
{
    QmlGraphicsLayer layer;
    // A setting that has to survive the mode change. The change puts a new public layer behind the
    // wrapper, which must be given the old one's settings although the graphics are left behind.
    layer.setMarkerRotationMode(QmlEnums::MarkerRotationModeAroundMarkerCenter);
    layer.addGraphic(pointMap(1, 1));
    QSignalSpy mode(&layer, &QmlGraphicsLayer::renderingModeChanged);
    // Takes whichever mode is not the current one, so the test holds for either default and the
    // write below is a real change.
    const QmlEnums::RenderingMode other = layer.renderingMode() == QmlEnums::RenderingModeDynamic
        ? QmlEnums::RenderingModeStatic
        : QmlEnums::RenderingModeDynamic;
    layer.setRenderingMode(other);
    EXPECT_EQ(mode.count(), 1);
    EXPECT_EQ(layer.renderingMode(), other);
    EXPECT_EQ(layer.numberOfGraphics(), 0) << "a new, empty layer";
    EXPECT_EQ(layer.markerRotationMode(), QmlEnums::MarkerRotationModeAroundMarkerCenter);
    // The way back from the public layer must follow the exchange too: the layer now in use has to
    // lead to this same wrapper.
    EXPECT_EQ(QmlObject::wrapperOf(layer.rtGraphicsLayer()), &layer);

    // In a map the public layer is the map's: it stays.
    auto* map = readyMap();
    ASSERT_TRUE(map);
    auto* inMap = new QmlGraphicsLayer;
    map->addLayer(inMap);
    // A QPointer turns null when its object is deleted, so it shows whether the map's layer
    // survived, which a raw pointer could not.
    QPointer<VexaRuntimeQt::GraphicsLayer> held = inMap->rtGraphicsLayer();
    QSignalSpy inMapMode(inMap, &QmlGraphicsLayer::renderingModeChanged);
    inMap->setRenderingMode(inMap->renderingMode() == QmlEnums::RenderingModeDynamic ? QmlEnums::RenderingModeStatic
                                                                                     : QmlEnums::RenderingModeDynamic);
    // Serves pending deleteLater calls first. Without this, a layer already marked for deletion
    // would still look alive in the checks below.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(inMapMode.count(), 0);
    EXPECT_TRUE(held);
    EXPECT_EQ(inMap->rtGraphicsLayer(), held.data());
}

TEST_F(MapFixture, selectionColourAndDrawOrderLimits)
{
    QmlGraphicsLayer layer;
    QSignalSpy colour(&layer, &QmlGraphicsLayer::selectionColorChanged);
    // Writing back the current colour must be recognised as no change, whatever the default is.
    layer.setSelectionColor(layer.selectionColor());
    EXPECT_EQ(colour.count(), 0);
    layer.setSelectionColor(QColor(1, 2, 3));
    EXPECT_EQ(colour.count(), 1);

    const QString a = layer.addGraphic(pointMap(1, 1));
    const QString b = layer.addGraphic(pointMap(2, 2));
    // With a at INT_MAX there is no higher order left for b: one more than the maximum would
    // overflow a signed int. The largest order must still read INT_MAX after both moves to the
    // front.
    ASSERT_TRUE(layer.updateGraphicDrawOrder(a, INT_MAX));
    layer.bringGraphicToFront(b);
    layer.bringGraphicToFront(a);
    EXPECT_EQ(layer.maxDrawOrder(), INT_MAX);
    // The mirror case at the other end: b already holds the smallest int, and sending it further
    // back must not wrap round to a large value.
    ASSERT_TRUE(layer.updateGraphicDrawOrder(b, INT_MIN));
    layer.sendGraphicToBack(b);
    EXPECT_EQ(layer.minDrawOrder(), INT_MIN);
}

TEST_F(MapFixture, badGraphicMaps)
{
    QmlGraphicsLayer layer;
    QVariantList colours;
    for (int i = 0; i < 10000; ++i)
        colours << 200;
    // In turn: a number where the symbol's map belongs, a colour with 10000 components, and a
    // point whose coordinates are not numbers.
    const QVariantMap cases[] = { { { "symbol", 7 }, { "geometry", QVariantMap { { "x", 1 }, { "y", 1 } } } },
        { { "symbol", QVariantMap { { "type", "vexaSFS" }, { "color", colours } } } },
        { { "geometry", QVariantMap { { "x", std::nan("") }, { "y", std::nan("") } } } } };
    for (const QVariantMap& map : cases) {
        const QString id = layer.addGraphic(map);
        // Either a new id or -1 passes, as both are non-empty. What counts is that the call
        // returns with an answer.
        EXPECT_FALSE(id.isEmpty());
    }
    // 10^5 maps: each answers, the layer keeps count.
    int added = 0;
    for (int i = 0; i < 100000; ++i)
        added += layer.addGraphic(pointMap(i, -i)) != QStringLiteral("-1");
    EXPECT_EQ(added, 100000);
    // At least and not exactly, because the three odd maps above may have added a graphic each:
    // the count can lie between 100000 and 100003.
    EXPECT_GE(layer.numberOfGraphics(), 100000);
}

// The graphics layer family relays the public layer's creation: a binding
// on the status of a graphics or position layer in a map sees it
// initialised.
TEST_F(MapFixture, bindingsOnTheStatusOfGraphicsLayersInAMapSeeThemInitialised)
{
    // The two int properties are bindings, so they are evaluated again only when a layer emits its
    // status signal. Reading the status from the layers directly would pass even if that signal
    // never came.
    auto* map = make<QmlMap>(QStringLiteral("Map { width: 400; height: 300\n"
                                            "  property int graphicsStatus: graphics.status\n"
                                            "  property int positionStatus: position.status\n"
                                            "  TerrixLocalTiledLayer { path: \"%1\" }\n"
                                            "  GraphicsLayer { id: graphics }\n"
                                            "  PositionLayer { id: position } }")
                                 .arg(package(3857)));
    ASSERT_TRUE(map && makeReady(map));
    // Both bindings have to arrive, in whatever order the layers finish. On failure the two
    // numbers printed show which one is stuck.
    EXPECT_TRUE(serveUntil([&] {
        return map->property("graphicsStatus").toInt() == QmlEnums::LayerStatusInitialized
            && map->property("positionStatus").toInt() == QmlEnums::LayerStatusInitialized;
    })) << map->property("graphicsStatus").toInt()
        << " " << map->property("positionStatus").toInt();
}

// A wrapper a script looked up and let go of is deleted later, from the
// event loop, once the collector runs; until then scripts see it as null.
// A second lookup in that window must answer the graphic, not null.
TEST_F(MapFixture, aGraphicLookedUpAgainAfterACollectionIsThere)
{
    // The wrapper lives in a local variable, so nothing in the script refers to it once titleOf
    // returns and the collector may take it. A lookup that finds nothing gives the text null,
    // which the comparisons can tell from a title.
    auto* layer = make<QmlGraphicsLayer>(QStringLiteral(
        "GraphicsLayer {\n"
        "  function titleOf(id) { var g = graphic(id); return g ? String(g.attributes.title) : \"null\" }\n"
        "}"));
    ASSERT_TRUE(layer);
    QVariantMap map = pointMap(1, 2);
    // Replaces the x attribute that pointMap put in, since insert overwrites an existing key.
    map.insert("attributes", QVariantMap { { "title", "Note A" } });
    const QString id = layer->addGraphic(map);
    ASSERT_GT(id.toLongLong(), 0);
    const auto titleOf = [&] {
        QVariant title;
        QMetaObject::invokeMethod(layer, "titleOf", Q_RETURN_ARG(QVariant, title), Q_ARG(QVariant, id));
        return title.toString();
    };
    EXPECT_EQ(titleOf(), QStringLiteral("Note A"));
    // Collected, its deletion not yet served.
    engine->collectGarbage();
    EXPECT_EQ(titleOf(), QStringLiteral("Note A"));
    collect();
    EXPECT_EQ(titleOf(), QStringLiteral("Note A"));
}
