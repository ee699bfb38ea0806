// The Map item's properties, status, layers and conversions, headless: the
// view item draws nothing here and the test steps the engine map.

#include "MapFixture.h"
#include "SignalOrder.h"

#include "LogCapture.h"

#include "geometry/QmlEnvelope.h"
#include "geometry/QmlPoint.h"
#include "geometry/QmlPolygon.h"
#include "geometry/QmlSpatialReference.h"
#include "layers/QmlTerrixLocalTiledLayer.h"
#include "values/QmlResolutionList.h"

#include "geometry/Envelope.h"
#include "geometry/Polygon.h"
#include "geometry/SpatialReference.h"
#include "map/Layer.h"

#include <QCoreApplication>
#include <QJSEngine>
#include <QLoggingCategory>
#include <QMetaProperty>
#include <QSignalSpy>

#include <proj.h>

#include <cmath>

namespace MapItemTest {

// Checks a Map item against its public map, from settings and status to layers, extents,
// coordinate conversion and the lifetime of the public map. The settings are table driven: a row
// holds a property name, its default and a differing value, and one routine runs a row through the
// meta-object as a script would. The other tests mostly start from a ready map, compare the item's
// answers with the public map's own, and record signals to check both their number and their
// order. Where a change arrives later, they step the engine map until it does.
struct Setting
{
    const char* name;
    QVariant defaultValue;
    QVariant other;
};

// Every map setting a script writes, with its default where the map's
// settings list gives one (an invalid default: only the change is checked).
const Setting settings[] = {
    { "wrapAroundEnabled", false, true },
    { "vexaLogoVisible", QVariant(), false },
    { "hidingNoDataTiles", true, false },
    { "panAnimationEnabled", true, false },
    { "animationDuration", 0.5, 1.25 },
    { "animationMode", 1, 0 },
    { "panTolerance", 5, 9 },
    { "panToleranceEnabled", false, true },
    { "zoomSnapEnabled", false, true },
    { "rotationByPinchingEnabled", false, true },
    { "zoomByPinchingEnabled", true, false },
    { "wheelZoomDirection", 0, 1 },
    { "magnifierOnPressAndHoldEnabled", false, true },
    { "mapPanningByMagnifierEnabled", true, false },
    { "keyboardEnabled", true, false },
};

// The settings a map takes only once it has its extent.
const Setting viewSettings[] = {
    { "mapRotation", 0.0, 30.0 },
    { "mapScale", QVariant(), 50000.0 },
    { "minMapScale", QVariant(), 1e7 },
    { "maxMapScale", QVariant(), 100.0 },
};

void checkSetting(QObject* map, const Setting& setting);

// Counts how often a property's notify signal fires while the action runs. The property is looked
// up by name, so the name must belong to a property that has a notify signal. Signals that arrive
// after the action returns are not counted.
int notifyCount(QObject* object, const char* name, const std::function<void()>& action)
{
    const QMetaProperty property = object->metaObject()->property(object->metaObject()->indexOfProperty(name));
    // The leading 2 is the code that Qt's SIGNAL() macro puts before a signature. The spy's string
    // constructor expects it.
    QSignalSpy spy(object, ("2" + property.notifySignal().methodSignature()).constData());
    action();
    return spy.count();
}

// Writes the current value, then the other one, then the other one again, and expects 0, 1 and 0
// signals. The map is left with the other value, so later rows run on a map already changed by the
// earlier ones.
void checkSetting(QObject* map, const Setting& setting)
{
    SCOPED_TRACE(setting.name);
    const QVariant start = map->property(setting.name);
    // Comparing as doubles lets one table hold bool, int and floating-point settings: false reads
    // as 0 and an enum value as its number. A row without a default skips this check.
    if (setting.defaultValue.isValid()) {
        EXPECT_EQ(start.toDouble(), setting.defaultValue.toDouble());
    }
    EXPECT_EQ(notifyCount(map, setting.name, [&] { map->setProperty(setting.name, start); }), 0);
    // The other value must differ from the value the map starts with, otherwise no signal comes
    // and the count of 1 fails.
    EXPECT_EQ(notifyCount(map, setting.name, [&] { map->setProperty(setting.name, setting.other); }), 1);
    EXPECT_DOUBLE_EQ(map->property(setting.name).toDouble(), setting.other.toDouble());
    EXPECT_EQ(notifyCount(map, setting.name, [&] { map->setProperty(setting.name, setting.other); }), 0);
}

} // namespace MapItemTest

using namespace MapItemTest;

TEST_F(MapFixture, settingsHaveTheirDefaultsAndEmitOnlyOnAChange)
{
    auto* map = make<QmlMap>(QStringLiteral("Map { width: 400; height: 300 }"));
    ASSERT_TRUE(map);
    for (const Setting& setting : settings)
        checkSetting(map, setting);
    // What a new map reads besides.
    EXPECT_EQ(map->property("objectType").toString(), QStringLiteral("Map"));
    EXPECT_EQ(map->status(), QmlEnums::MapStatusUninitialized);
    EXPECT_EQ(map->layerCount(), 0);
    EXPECT_TRUE(map->layerNames().isEmpty());
    EXPECT_TRUE(map->mapUnits().isEmpty());
    EXPECT_EQ(map->timeInterval(), nullptr);
    // A map without layers has no spatial reference yet. The property still gives an object, with
    // an id that is not positive.
    EXPECT_TRUE(map->spatialReference()->property("wkid").toInt() <= 0);
    EXPECT_EQ(map->grid(), map->grid());
    EXPECT_EQ(map->resolutionList(), map->resolutionList());

    QmlMap* ready = readyMap();
    ASSERT_TRUE(ready);
    // With animation off, a new rotation or scale has to take effect inside the write itself. The
    // signals are counted right after the write, with no step in between.
    ready->setAnimationMode(QmlEnums::AnimationModeNoAnimation);
    for (const Setting& setting : viewSettings)
        checkSetting(ready, setting);
}

TEST_F(MapFixture, hidingNoDataTilesIsKeptOnceTheMapHasItsSpatialReference)
{
    QmlMap* map = readyMap();
    ASSERT_TRUE(map);
    LogCapture log;
    // The default is true, so writing false would normally count as a change. Here it is refused:
    // no signal, the old value stays and a message is logged.
    EXPECT_EQ(notifyCount(map, "hidingNoDataTiles", [&] { map->setHidingNoDataTiles(false); }), 0);
    EXPECT_TRUE(map->isHidingNoDataTiles());
    EXPECT_TRUE(log.contains(QStringLiteral("should be configured before the map has a valid spatial reference")));
}

TEST_F(MapFixture, statusRunsFromUninitializedThroughInitializingToReady)
{
    auto* map = make<QmlMap>(QStringLiteral("Map { width: 400; height: 300 }"));
    ASSERT_TRUE(map);
    SignalOrder order(map);
    auto* layer = new QmlTerrixLocalTiledLayer;
    layer->setPath(package(3857));
    EXPECT_TRUE(map->addLayer(layer));
    // The status changes inside addLayer, before any step has run, and its signal comes ahead of
    // the two layer signals.
    EXPECT_EQ(map->status(), QmlEnums::MapStatusInitializing);
    EXPECT_EQ(order.names, (QStringList { "statusChanged", "layersChanged", "layerCountChanged" }));
    // The names of the adding phase must go, or they would take the first places in the list
    // compared next.
    order.names.clear();
    ASSERT_TRUE(makeReady(map));
    // Extent changes of the settling view may follow; the ready signals
    // come first, in this order.
    ASSERT_GE(order.names.size(), 4);
    EXPECT_EQ(order.names.mid(0, 4),
        (QStringList { "statusChanged", "spatialReferenceChanged", "extentChanged", "mapScaleChanged" }));
    EXPECT_EQ(map->spatialReference()->property("wkid").toInt(), 3857);
    EXPECT_FALSE(map->mapUnits().isEmpty());

    order.names.clear();
    // The extent is set on the public map and not through the item, so the item learns of it from
    // the map's own signals.
    map->rtMap()->setExtent(VexaRuntimeQt::Envelope(0, 0, 50000, 50000));
    ASSERT_TRUE(serveUntil([&] {
        step(map);
        return order.names.size() >= 3;
    }));
    // The rotation signal comes along although setExtent was given no rotation.
    EXPECT_EQ(order.names.mid(0, 3), (QStringList { "extentChanged", "mapScaleChanged", "mapRotationChanged" }));
}

TEST_F(MapFixture, declaredLayersJoinInOrderAtCompletion)
{
    auto* map = make<QmlMap>(QStringLiteral("Map { width: 400; height: 300\n"
                                            "  TerrixLocalTiledLayer { objectName: \"first\"; name: \"First\" }\n"
                                            "  TerrixLocalTiledLayer { objectName: \"second\"; name: \"Second\" }\n"
                                            "  Item { objectName: \"visual\" }\n"
                                            "  QtObject { objectName: \"plain\" } }"));
    ASSERT_TRUE(map);
    // Declared layers without a package are refused by the public map,
    // but each went through addLayer.
    auto* first = map->findChild<QmlLayer*>(QStringLiteral("first"));
    auto* second = map->findChild<QmlLayer*>(QStringLiteral("second"));
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->parent(), map);
    // Going through addLayer is enough to leave the uninitialized state, even though both layers
    // were refused.
    EXPECT_EQ(map->status(), QmlEnums::MapStatusInitializing);
    // The default list sorts what is declared inside a Map: an Item gets the map as visual parent,
    // a plain object gets it as its QObject parent.
    EXPECT_EQ(map->findChild<QQuickItem*>(QStringLiteral("visual"))->parentItem(), map);
    EXPECT_EQ(map->findChild<QObject*>(QStringLiteral("plain"))->parent(), map);
    // The view item stands below the other visual children.
    ASSERT_GE(map->childItems().size(), 2);
    // Qt Quick draws siblings of equal z in the order of childItems, so the first one lies at the
    // bottom and declared items show on top of the map.
    EXPECT_EQ(map->childItems().first(), map->viewItem());

    QQmlListReference objects(map, "objects");
    // The list takes appended objects but reads as empty, although four objects were declared.
    // Layers have to be read through the layers list instead.
    EXPECT_EQ(objects.count(), 0);
    EXPECT_EQ(objects.at(0), nullptr);
}

TEST_F(MapFixture, layersJoinAndLeaveTheMap)
{
    QmlMap* map = readyMap();
    ASSERT_TRUE(map);
    auto* declared = map->findChild<QmlTerrixLocalTiledLayer*>();
    ASSERT_TRUE(declared);
    declared->setName(QStringLiteral("Base Tiles"));
    // The declared object comes back through layers and by name.
    QQmlListReference layers(map, "layers");
    EXPECT_EQ(layers.count(), 1);
    EXPECT_EQ(layers.at(0), declared);
    // The lookup ignores case: the name was set as Base Tiles.
    EXPECT_EQ(map->layerByName(QStringLiteral("base TILES")), declared);
    // -1 and layerCount() are the nearest indices outside the valid range on either side. Both
    // give null.
    EXPECT_EQ(map->layerByIndex(-1), nullptr);
    EXPECT_EQ(map->layerByIndex(map->layerCount()), nullptr);

    // Appended after completion: added at once, silently, parent kept.
    auto* appended = new QmlTerrixLocalTiledLayer;
    appended->setPath(package(3857));
    // Stands for an owner other than the map. Whatever is still its child when the test ends is
    // deleted with it, while layers the map has taken over are no longer its concern.
    QObject keeper;
    appended->setParent(&keeper);
    SignalOrder order(map);
    // Watches the layer's own signal apart from the map's, because the three ways of adding a
    // layer differ in which of the two they emit.
    QSignalSpy appendedStatus(appended, &QmlLayer::statusChanged);
    QQmlListReference(map, "objects").append(appended);
    EXPECT_EQ(map->layerCount(), 2);
    EXPECT_EQ(appended->parent(), &keeper);
    EXPECT_TRUE(order.names.isEmpty()) << order.names.join(' ').toStdString();
    EXPECT_EQ(appendedStatus.count(), 0);

    // addLayer reparents even when the map refuses, and emits the layer's
    // statusChanged; insertLayer emits neither.
    order.names.clear();
    EXPECT_FALSE(map->addLayer(appended)) << "already in the map";
    EXPECT_EQ(appended->parent(), map);
    EXPECT_EQ(appendedStatus.count(), 1);
    EXPECT_TRUE(order.names.isEmpty()) << order.names.join(' ').toStdString();

    auto* inserted = new QmlTerrixLocalTiledLayer(&keeper);
    inserted->setPath(package(3857));
    QSignalSpy insertedStatus(inserted, &QmlLayer::statusChanged);
    order.names.clear();
    // Unlike the append above, insertion does take the parent over, here from keeper to the map.
    EXPECT_TRUE(map->insertLayer(inserted, 0));
    EXPECT_EQ(inserted->parent(), map);
    EXPECT_EQ(insertedStatus.count(), 0);
    EXPECT_EQ(order.names, (QStringList { "layersChanged", "layerCountChanged" }));
    EXPECT_EQ(map->layerByIndex(0), inserted);

    // A layer that is not in the map still gives both signals.
    auto* foreign = new QmlTerrixLocalTiledLayer(&keeper);
    // Three layers by now: the declared one, the appended one and the one inserted at 0.
    const int count = map->layerCount();
    order.names.clear();
    map->removeLayer(foreign);
    EXPECT_EQ(order.names, (QStringList { "layersChanged", "layerCountChanged" }));
    EXPECT_EQ(map->layerCount(), count);

    {
        LogCapture log;
        order.names.clear();
        // With three layers the valid indices are 0 to 2, so this asks for 3, and the message
        // names that number. Unlike removing a foreign layer by pointer, a bad index emits
        // nothing.
        map->removeLayerByIndex(map->layerCount());
        EXPECT_TRUE(log.contains(QStringLiteral("Invalid layer index: %1").arg(count)));
        EXPECT_TRUE(order.names.isEmpty());
        EXPECT_EQ(map->layerCount(), count);
    }
    EXPECT_FALSE(map->addLayer(nullptr));
    // This lookup takes the public layer behind the QML object, not the QML object.
    EXPECT_EQ(map->layerIndex(inserted->rtLayer()), 0);

    map->reset();
    EXPECT_EQ(map->layerCount(), 0);
    EXPECT_EQ(map->status(), QmlEnums::MapStatusUninitialized);
}

TEST_F(MapFixture, extentsAreBroughtIntoTheMapsSpatialReference)
{
    QmlMap* map = readyMap();
    ASSERT_TRUE(map);
    QmlEnvelope wgs84;
    wgs84.setProperty("json",
        QVariantMap { { "xmin", 0.1 }, { "ymin", 0.1 }, { "xmax", 0.5 }, { "ymax", 0.4 },
            { "spatialReference", QVariantMap { { "wkid", 4326 } } } });
    QSignalSpy extentChanged(map, &QmlMap::extentChanged);
    map->setExtent(&wgs84);
    // Counted without a step in between: the item has to signal within setExtent.
    EXPECT_GE(extentChanged.count(), 1);

    // PROJ's projection of the corners.
    PJ_CONTEXT* context = proj_context_create();
    PJ* projection = proj_create_crs_to_crs(context, "EPSG:4326", "EPSG:3857", nullptr);
    // EPSG:4326 puts latitude first. Normalizing switches to longitude, latitude, which is the
    // order of the coordinates below. It returns a new object, so both are destroyed, and the
    // context goes last because they were created in it.
    PJ* normalized = proj_normalize_for_visualization(context, projection);
    const PJ_COORD lowerLeft = proj_trans(normalized, PJ_FWD, proj_coord(0.1, 0.1, 0, 0));
    const PJ_COORD upperRight = proj_trans(normalized, PJ_FWD, proj_coord(0.5, 0.4, 0, 0));
    proj_destroy(normalized);
    proj_destroy(projection);
    proj_context_destroy(context);
    // The map keeps the extent's centre and fits its width or height.
    const VexaRuntimeQt::Envelope shown = map->rtMap()->extent();
    // The corners are projected first and averaged afterwards. Mercator stretches with latitude,
    // so projecting the middle latitude would give another y.
    EXPECT_NEAR((shown.xMin() + shown.xMax()) / 2, (lowerLeft.xy.x + upperRight.xy.x) / 2, 1e-6);
    EXPECT_NEAR((shown.yMin() + shown.yMax()) / 2, (lowerLeft.xy.y + upperRight.xy.y) / 2, 1e-6);

    // Web Mercator under either id is taken as it stands.
    for (int wkid : { 3857, 102100 }) {
        QmlEnvelope mercator;
        mercator.setProperty("json",
            QVariantMap { { "xmin", 1000.0 }, { "ymin", 2000.0 }, { "xmax", 41000.0 }, { "ymax", 32000.0 },
                { "spatialReference", QVariantMap { { "wkid", wkid } } } });
        map->setExtent(&mercator);
        const VexaRuntimeQt::Envelope now = map->rtMap()->extent();
        // The centre of the given bounds: (1000 + 41000) / 2 = 21000, and (2000 + 32000) / 2 =
        // 17000 for y.
        EXPECT_NEAR((now.xMin() + now.xMax()) / 2, 21000.0, 1e-6) << wkid;
        EXPECT_NEAR((now.yMin() + now.yMax()) / 2, 17000.0, 1e-6) << wkid;
    }

    // Null, NaN and out-of-range bounds change nothing and emit nothing.
    const VexaRuntimeQt::Envelope before = map->rtMap()->extent();
    extentChanged.clear();
    map->setExtent(nullptr);
    // A NaN, a finite number far beyond any degree value, and an infinity. All three go into xmax
    // while the other bounds stay valid, so one bad bound is enough to refuse the extent.
    for (double bad : { std::nan(""), 1e308, -HUGE_VAL }) {
        QmlEnvelope broken;
        broken.setProperty("json",
            QVariantMap { { "xmin", 0.0 }, { "ymin", 0.0 }, { "xmax", bad }, { "ymax", 10.0 },
                { "spatialReference", QVariantMap { { "wkid", 4326 } } } });
        map->setExtent(&broken);
    }
    EXPECT_EQ(extentChanged.count(), 0);
    EXPECT_DOUBLE_EQ(map->rtMap()->extent().xMin(), before.xMin());
}

TEST_F(MapFixture, screenAndMapCoordinatesConvert)
{
    QmlMap* map = readyMap();
    ASSERT_TRUE(map);
    QJSValue global = engine->globalObject();
    global.setProperty(QStringLiteral("map"), engine->newQObject(map));
    // The scripts share one global object, so the point b made by the first script is still there
    // for the later comparisons. Reordering them would break those.
    auto run = [&](const QString& script) { return engine->evaluate(script); };

    // Fractional pixels are truncated toward zero.
    EXPECT_TRUE(run("var a = map.toMapPoint(10.7, 3.2), b = map.toMapPoint(10, 3);"
                    "a.x === b.x && a.y === b.y && a !== b")
                    .toBool());
    // Qt.point converts; a plain object does not, though toMapGeometry
    // takes one.
    EXPECT_TRUE(run("var p = map.toMapPoint(Qt.point(10, 3)); p.x === b.x && p.y === b.y").toBool());
    {
        LogCapture log;
        // The refusal is logged at debug level, so the category is switched on for this check. The
        // empty rules set below undo that for whatever runs later in the process.
        QLoggingCategory::setFilterRules(QStringLiteral("Terrix.Runtime.Map.debug=true"));
        EXPECT_TRUE(run("map.toMapPoint({ x: 10, y: 3 }) === null").toBool());
        EXPECT_TRUE(log.contains(QStringLiteral("Unable to convert:")));
        QLoggingCategory::setFilterRules(QString());
    }
    EXPECT_TRUE(run("var g = map.toMapGeometry({ x: 10, y: 3 }); g.x === b.x && g.y === b.y").toBool());

    // A rectangle's polygon runs (x1, y1), (x2, y1), (x2, y2), (x1, y2).
    QJSValue ring = run("map.toMapGeometry({ x: 10, y: 20, width: 100, height: 50 }).json.rings[0]");
    ASSERT_TRUE(ring.isArray());
    // Four corners and the first one repeated, since a ring in this JSON is closed.
    EXPECT_EQ(ring.property("length").toInt(), 5);
    // The far corner is position plus size: 10 + 100 = 110 and 20 + 50 = 70.
    const int corners[4][2] = { { 10, 20 }, { 110, 20 }, { 110, 70 }, { 10, 70 } };
    for (int i = 0; i < 4; ++i) {
        const VexaRuntimeQt::Point expected = map->rtMap()->toMapPoint(corners[i][0], corners[i][1]);
        EXPECT_DOUBLE_EQ(ring.property(i).property(0).toNumber(), expected.x()) << i;
        EXPECT_DOUBLE_EQ(ring.property(i).property(1).toNumber(), expected.y()) << i;
    }
    EXPECT_DOUBLE_EQ(ring.property(4).property(0).toNumber(), ring.property(0).property(0).toNumber());

    // The visible extent is the polygon of the whole item.
    QJSValue visible = run("map.visibleExtent.json.rings[0]");
    // Index 2 of the ring is the corner diagonal to the origin, which for an item of 400 by 300 is
    // pixel (400, 300).
    const VexaRuntimeQt::Point farCorner = map->rtMap()->toMapPoint(400, 300);
    EXPECT_DOUBLE_EQ(visible.property(2).property(0).toNumber(), farCorner.x());
    EXPECT_DOUBLE_EQ(visible.property(2).property(1).toNumber(), farCorner.y());

    // Back to the screen.
    EXPECT_TRUE(run("var s = map.toScreenPoint(map.toMapPoint(37, 81)); s.x === 37 && s.y === 81").toBool());
    EXPECT_TRUE(run("var f = map.fromMapGeometry(map.toMapPoint(12, 13)); f.x === 12 && f.y === 13").toBool());
    {
        LogCapture log;
        // An invalid point gives (0, 0) and a log message, not null. A script cannot tell that
        // result from the real top left pixel.
        EXPECT_TRUE(run("var e = map.toScreenPoint(null); e.x === 0 && e.y === 0").toBool());
        EXPECT_TRUE(log.contains(QStringLiteral("Empty or invalid point:")));
        EXPECT_TRUE(run("map.toMapGeometry(\"nothing\") === null").toBool());
        EXPECT_TRUE(log.contains(QStringLiteral("Unhandled geometry:")));
    }
    // Coordinates no pixel has give no point and no crash.
    EXPECT_TRUE(run("map.toMapPoint(NaN, 3) === null && map.toMapPoint(1e308, 3) === null"
                    " && map.toMapGeometry({ x: 0, y: 0, width: 1e308, height: 1 }) === null")
                    .toBool());
    // An exception in any of the calls would become the script's result as an error object.
    // Otherwise the result is the closing string.
    EXPECT_FALSE(run("map.zoom(2, null); map.zoomToScale(NaN); map.panTo({}); 'done'").isError());
}

TEST_F(MapFixture, theResolutionListIsASnapshot)
{
    auto* early = make<QmlMap>(QStringLiteral("Map { width: 400; height: 300 }"));
    ASSERT_TRUE(early);
    // Taken from a map that never gets a layer. The ready map is a separate one, and its
    // resolutions must not show up in this list.
    QmlResolutionList* empty = early->resolutionList();
    QmlMap* map = readyMap();
    ASSERT_TRUE(map);
    EXPECT_EQ(map->resolutionList()->resolutions(), (QList<double> { 100, 50, 25 }));
    EXPECT_TRUE(empty->resolutions().isEmpty());
}

TEST_F(MapFixture, theItemFreesItsPublicMap)
{
    int freed = 0;
    for (int i = 0; i < 200; ++i) {
        auto* map = new QmlMap;
        // No context object is given, so the lambda runs whenever this public map dies, even after
        // the item is gone. It writes to the local counter, which is why the test waits at the end
        // for the last map.
        QObject::connect(map->rtMap(), &QObject::destroyed, [&] { ++freed; });
        map->reset();
        // reset() has put a new public map in place, so the connection is made once more. Two maps
        // a round over 200 rounds give the 400 awaited below.
        QObject::connect(map->rtMap(), &QObject::destroyed, [&] { ++freed; });
        delete map;
        // What is freed later goes as it comes: two hundred maps held at
        // once took 3 GB here and 17 GB under the thread sanitizer.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    ASSERT_TRUE(serveUntil([&] { return freed == 400; })) << freed;
}

// The view item frees the public map when the window's OpenGL context
// goes; the item then starts again with an empty map instead of keeping a
// dangling one.
TEST_F(MapFixture, aMapFreedWithItsViewIsReplaced)
{
    QmlMap* map = readyMap();
    ASSERT_TRUE(map);
    QSignalSpy status(map, &QmlMap::statusChanged);
    // The pointer clears itself when the map is destroyed, so no stale address is left to compare
    // or use.
    QPointer<VexaRuntimeQt::Map> freed = map->rtMap();
    // Deleting the map from outside the item stands for its loss with the view. No event loop runs
    // before the next line, so the item must have its replacement ready by the time delete
    // returns.
    delete freed.data();
    ASSERT_TRUE(map->rtMap());
    EXPECT_NE(map->rtMap(), freed.data());
    EXPECT_EQ(map->layerCount(), 0);
    EXPECT_EQ(map->status(), QmlEnums::MapStatusUninitialized);
    // The status falls from ready to uninitialized, and bindings on it have to hear of that.
    EXPECT_GE(status.count(), 1);
    EXPECT_TRUE(map->viewItem());
    auto* layer = new QmlTerrixLocalTiledLayer;
    // The replacement must work like a new map: it accepts a layer and becomes ready again.
    layer->setPath(package(3857));
    EXPECT_TRUE(map->addLayer(layer));
    EXPECT_TRUE(makeReady(map));
}
