// Map-service descriptions from QML's side: a declared info that takes no
// JSON, one read from a service's JSON (keys, the 64-bit export count, the
// projected initial extent, new wrappers per read), its layers and tables,
// caches that a json write empties, and layer, time info and time extent
// wrappers that outlive the info holding their public objects.

#include "core/QmlError.h"
#include "core/QmlJsonUtility.h"
#include "geometry/QmlEnvelope.h"
#include "geometry/QmlSpatialReference.h"
#include "plugin/QmlUtils.h"
#include "values/QmlMapServiceInfo.h"
#include "values/QmlMapServiceLayerInfo.h"
#include "values/QmlTable.h"
#include "values/QmlTileInfo.h"
#include "values/QmlTimeExtent.h"
#include "values/QmlTimeInfo.h"

#include "core/TimeExtent.h"
#include "map/MapServiceInfo.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QSignalSpy>

#include <cmath>
#include <memory>

namespace {

// Layer addresses are expected to be this base plus a slash and the layer id, such as the one
// ending in /MapServer/2.
const QString serviceUrl = QStringLiteral("http://127.0.0.1:1/rest/services/Town/MapServer");

// A service in Web Mercator whose initial extent is given in WGS 84.
QString serviceJson(const QString& layers = QString())
{
    // The text is cut at the layers array so that a test can supply its own. An empty argument
    // selects the default three layers, where Roads (0) is the parent of Main (1) and Side (2); a
    // service without layers would need "[]".
    return QStringLiteral(
               R"({"serviceDescription":"Town map","mapName":"Layers","description":"d","copyrightText":"(c) Town",
        "units":"vexaMeters","supportedImageFormatTypes":"PNG32,PNG","capabilities":"Map,Query",
        "maxRecordCount":1000,"minScale":591657527.5,"maxScale":1128.5,"supportsDynamicLayers":true,
        "singleFusedMapCache":true,"exportTilesAllowed":true,"maxExportTilesCount":3000000000,
        "spatialReference":{"wkid":3857},
        "fullExtent":{"xmin":-13100000,"ymin":4000000,"xmax":-13000000,"ymax":4100000,"spatialReference":{"wkid":3857}},
        "initialExtent":{"xmin":-117.5,"ymin":33.5,"xmax":-116.5,"ymax":34.5,"spatialReference":{"wkid":4326}},
        "tileInfo":{"rows":256,"cols":256,"dpi":96,"format":"PNG","origin":{"x":-20037508.342787,"y":20037508.342787},
          "spatialReference":{"wkid":3857},"lods":[{"level":0,"resolution":156543.03,"scale":591657527.59}]},
        "timeInfo":{"startTimeField":"t0","endTimeField":"t1","timeExtent":[0,1000]},
        "layers":)")
        + (layers.isEmpty() ? QStringLiteral(
               R"([{"id":0,"name":"Roads","defaultVisibility":true,"minScale":1000.7,"maxScale":10.2,"subLayerIds":[1,2]},
               {"id":1,"name":"Main","defaultVisibility":false,"subLayerIds":null},
               {"id":2,"name":"Side","defaultVisibility":true,"subLayerIds":null}])")
                            : layers)
        + QStringLiteral(R"(,"tables":[{"id":5,"name":"Owners"}]})");
}

// Easting in spherical Web Mercator: the Earth radius in metres times the longitude in radians. A
// longitude of -117.5 gives about -13080040.17.
double mercatorX(double longitude)
{
    return 6378137.0 * longitude * M_PI / 180.0;
}

} // namespace

// Shared ground for the tests below: the QML types are registered before the first test, and
// fetchedInfo() builds an info as if the service had answered, with no network involved. Objects
// queued for deletion in a test are deleted when it ends.
class MapServiceInfoFixture : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // A static initialiser runs once per process, so a repeated suite set-up does not register
        // the types again.
        static const bool registered = [] {
            QmlUtils::registerTypes("Terrix.Velkit.Runtime");
            return true;
        }();
        Q_UNUSED(registered)
    }

    // The tests run no event loop, so without this step objects released with deleteLater() would
    // pile up from test to test.
    void TearDown() override { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // The caller owns the wrapper, and resetting the pointer ends the info while wrappers read
    // from it may still be held.
    static std::unique_ptr<QmlMapServiceInfo> fetchedInfo(const QString& json = serviceJson())
    {
        return std::make_unique<QmlMapServiceInfo>(VexaRuntimeQt::MapServiceInfo::fromJson(json, serviceUrl), nullptr);
    }
};

TEST_F(MapServiceInfoFixture, aDeclaredInfoIsEmptyAndTakesNoJson)
{
    QQmlEngine engine;
    QQmlComponent component(&engine);
    // Declared as a QML document would declare it, the info has neither a url nor service data
    // behind it.
    component.setData("import Terrix.Velkit.Runtime 1.0\nMapServiceInfo {}", QUrl("qrc:/info.qml"));
    std::unique_ptr<QObject> object(component.create());
    auto* info = qobject_cast<QmlMapServiceInfo*>(object.get());
    ASSERT_TRUE(info) << qPrintable(component.errorString());
    EXPECT_TRUE(info->url().isEmpty());
    // Unset scales are NaN, which compares unequal even to itself, so equality checks cannot be
    // used.
    EXPECT_TRUE(std::isnan(info->minScale()) && std::isnan(info->maxScale()));
    // The list property's functions take a pointer to the property itself, hence the named local
    // variable.
    QQmlListProperty<QmlMapServiceLayerInfo> layers = info->layers();
    QQmlListProperty<QmlTable> tables = info->tables();
    EXPECT_EQ(layers.count(&layers), 0);
    EXPECT_EQ(tables.count(&tables), 0);
    EXPECT_EQ(info->timeInfo(), nullptr);

    QList<QPair<int, QString>> errors;
    // setJson() returns nothing, so a refusal can only be seen through the error signal.
    QObject::connect(info, &QmlObject::error, [&](QmlError* error) {
        errors.append({ int(error->category()), error->description() });
    });
    QSignalSpy changed(info, &QmlMapServiceInfo::changed);
    // The url is empty, so the write is refused as a whole: one error, no changed signal, and the
    // map name stays empty.
    info->setJson({ { "mapName", "m" } });
    ASSERT_EQ(errors.size(), 1);
    EXPECT_EQ(errors.first(),
        qMakePair(1,
            QStringLiteral("The url property must be set before accessing the json WRITE property for this object.")));
    EXPECT_EQ(changed.count(), 0);
    EXPECT_TRUE(info->mapName().isEmpty());
    EXPECT_TRUE(info->json().isEmpty()) << "the info gives no JSON";
}

TEST_F(MapServiceInfoFixture, aFetchedInfoReadsTheServiceKeys)
{
    std::unique_ptr<QmlMapServiceInfo> info = fetchedInfo();
    EXPECT_EQ(info->url(), serviceUrl);
    EXPECT_EQ(info->serviceDescription(), QStringLiteral("Town map"));
    EXPECT_EQ(info->mapName(), QStringLiteral("Layers"));
    EXPECT_EQ(info->description(), QStringLiteral("d"));
    EXPECT_EQ(info->copyrightText(), QStringLiteral("(c) Town"));
    EXPECT_EQ(info->units(), QStringLiteral("vexaMeters"));
    EXPECT_EQ(info->supportedImageFormatTypes(), QStringLiteral("PNG32,PNG"));
    EXPECT_EQ(info->capabilities(), QStringLiteral("Map,Query"));
    EXPECT_EQ(info->maximumRecordCount(), 1000);
    EXPECT_DOUBLE_EQ(info->minScale(), 591657527.5);
    EXPECT_DOUBLE_EQ(info->maxScale(), 1128.5);
    EXPECT_TRUE(info->isDynamicLayersSupported());
    EXPECT_TRUE(info->isSingleFusedMapCache());
    EXPECT_TRUE(info->exportTilesAllowed());
    // The value is above 2147483647, the largest signed 32-bit number; its low half read as signed
    // would be -1294967296. A double holds it exactly.
    EXPECT_EQ(info->maxExportTilesCount(), 3000000000.0) << "the 64-bit count, not its low 32 bits";

    // Objects returned by these getters belong to the caller, so each one goes into a unique_ptr.
    std::unique_ptr<QmlSpatialReference> spatialReference(info->spatialReference());
    EXPECT_EQ(spatialReference->wkid(), 3857);
    std::unique_ptr<QmlEnvelope> full(info->fullExtent());
    std::unique_ptr<QmlEnvelope> again(info->fullExtent());
    EXPECT_NE(full.get(), again.get()) << "a new envelope per read";
    EXPECT_EQ(full->xMin(), again->xMin());
    EXPECT_EQ(full->xMin(), -13100000.0);

    // The WGS 84 initial extent comes projected into the service's Mercator.
    std::unique_ptr<QmlEnvelope> initial(info->initialExtent());
    // The service gives -117.5 degrees and the wrapper about -13080040.17 metres; the tolerance
    // absorbs rounding in the projection.
    EXPECT_NEAR(initial->xMin(), mercatorX(-117.5), 1e-6);
    EXPECT_NEAR(initial->xMax(), mercatorX(-116.5), 1e-6);

    std::unique_ptr<QmlTileInfo> tileInfo(info->tileInfo());
    EXPECT_EQ(tileInfo->cols(), 256);
    std::unique_ptr<QmlTimeInfo> timeInfo(info->timeInfo());
    ASSERT_TRUE(timeInfo);
    EXPECT_EQ(timeInfo->startTimeField(), QStringLiteral("t0"));

    QQmlListProperty<QmlTable> tables = info->tables();
    ASSERT_EQ(tables.count(&tables), 1);
    std::unique_ptr<QmlTable> table(tables.at(&tables, 0));
    // Tables and layers differ past the end: here a wrapper with id -1 comes back, while the layer
    // list returns null.
    std::unique_ptr<QmlTable> past(tables.at(&tables, 1));
    EXPECT_EQ(table->tableId(), 5);
    EXPECT_EQ(table->tableName(), QStringLiteral("Owners"));
    EXPECT_EQ(table->json().value("name"), QVariant("Owners"));
    EXPECT_EQ(past->tableId(), -1) << "past the end: an unset table";
    // The write replaces the whole content and does not merge. The map has no id, so the id drops
    // from 5 to 0, which is not the -1 of an unset table.
    table->setJson({ { "name", "Renamed" } });
    EXPECT_EQ(table->tableId(), 0);
    EXPECT_EQ(table->tableName(), QStringLiteral("Renamed"));
    // Reading the same position again yields the service's name, so the rename above stayed within
    // its own wrapper.
    std::unique_ptr<QmlTable> cached(tables.at(&tables, 0));
    EXPECT_EQ(cached->tableName(), QStringLiteral("Owners")) << "each table wrapper holds its own copy";
}

TEST_F(MapServiceInfoFixture, layersOfAService)
{
    std::unique_ptr<QmlMapServiceInfo> info = fetchedInfo();
    QQmlListProperty<QmlMapServiceLayerInfo> layers = info->layers();
    ASSERT_EQ(layers.count(&layers), 3);
    EXPECT_EQ(layers.at(&layers, 3), nullptr);
    std::unique_ptr<QmlMapServiceLayerInfo> roads(layers.at(&layers, 0));
    std::unique_ptr<QmlMapServiceLayerInfo> same(layers.at(&layers, 0));
    EXPECT_NE(roads.get(), same.get()) << "a new wrapper per read";
    // The wrappers differ but stand for one shared public object, unlike tables, which are copies.
    EXPECT_EQ(roads->rtObject(), same->rtObject());
    EXPECT_EQ(roads->name(), QStringLiteral("Roads"));
    EXPECT_EQ(roads->layerId(), 0);
    EXPECT_EQ(roads->url(), serviceUrl + "/0");
    // The JSON says 1000.7. The check asks only for a whole number, so it does not settle whether
    // 1000 or 1001 is right.
    EXPECT_EQ(roads->minScale(), std::trunc(roads->minScale())) << "whole-number scales";
    EXPECT_EQ(roads->subLayerIds(), (QList<int> { 1, 2 }));
    EXPECT_TRUE(roads->isVisible());
    EXPECT_EQ(roads->geometryType(), QmlEnums::GeometryTypeGeometry);
    EXPECT_TRUE(roads->geometryTypeString().isEmpty());
    // The argument is a position among the sub-layers and not a layer id: position 1 of [1, 2] is
    // layer 2. Position 2 is past the end and gives null.
    std::unique_ptr<QmlMapServiceLayerInfo> side(roads->childLayer(1));
    ASSERT_TRUE(side);
    EXPECT_EQ(side->layerId(), 2);
    EXPECT_EQ(side->url(), serviceUrl + "/2");
    EXPECT_EQ(roads->childLayer(2), nullptr);
    std::unique_ptr<QmlMapServiceLayerInfo> main(layers.at(&layers, 1));
    EXPECT_FALSE(main->isVisible());
    // This wrapper came from the service's list, not from childLayer(), yet it is found at 0
    // because its id 1 comes first in [1, 2]. A layer that is no child, or null, gives -1.
    EXPECT_EQ(roads->childLayerIndex(main.get()), 0) << "by layer id, not by object";
    EXPECT_EQ(roads->childLayerIndex(roads.get()), -1);
    EXPECT_EQ(roads->childLayerIndex(nullptr), -1);
}

TEST_F(MapServiceInfoFixture, layerInfoSettersAndSubLayers)
{
    QmlMapServiceLayerInfo layer;
    EXPECT_EQ(layer.layerId(), -1);
    EXPECT_TRUE(layer.isVisible());
    QSignalSpy url(&layer, &QmlMapServiceLayerInfo::urlChanged);
    QSignalSpy visible(&layer, &QmlMapServiceLayerInfo::visibleChanged);
    QSignalSpy parent(&layer, &QmlMapServiceLayerInfo::parentLayerChanged);
    QSignalSpy subLayers(&layer, &QmlMapServiceLayerInfo::subLayerInfosChanged);
    layer.setUrl("u");
    layer.setUrl("u");
    // Visibility starts as true, so this call changes nothing and only the next one is counted.
    // Setting the same url twice likewise signals once.
    layer.setVisible(true);
    layer.setVisible(false);
    EXPECT_EQ(url.count(), 1);
    EXPECT_EQ(visible.count(), 1);

    QmlMapServiceLayerInfo top;
    layer.setParentLayer(&top);
    layer.setParentLayer(&top);
    EXPECT_EQ(parent.count(), 2) << "parentLayer always emits";
    // The getter makes a new wrapper around the parent's public object, so the comparison is on
    // rtObject() and not on the wrapper's address.
    std::unique_ptr<QmlMapServiceLayerInfo> read(layer.parentLayer());
    ASSERT_TRUE(read);
    EXPECT_EQ(read->rtObject(), top.rtObject());
    layer.setParentLayer(nullptr);
    EXPECT_EQ(parent.count(), 3);
    EXPECT_EQ(layer.parentLayer(), nullptr);
    // The parent is deleted while the layer still refers to it; the getter must then answer null,
    // as it does when no parent is set.
    auto* gone = new QmlMapServiceLayerInfo;
    layer.setParentLayer(gone);
    delete gone;
    EXPECT_EQ(layer.parentLayer(), nullptr) << "a parent deleted first leaves no dangling parent";

    // The sub-layer cache is emptied by addLayer: the list shows the new one.
    QQmlListProperty<QmlMapServiceLayerInfo> list = top.subLayerInfos();
    // Counting before the layer is added means that a cached count of 0 that was kept would show
    // in the count after it.
    EXPECT_EQ(list.count(&list), 0);
    QSignalSpy added(&top, &QmlMapServiceLayerInfo::subLayerInfosChanged);
    QmlMapServiceLayerInfo child;
    top.addLayer(&child);
    // A null layer is ignored without a signal, so the two calls give one signal and one
    // sub-layer.
    top.addLayer(nullptr);
    EXPECT_EQ(added.count(), 1);
    ASSERT_EQ(list.count(&list), 1);
    std::unique_ptr<QmlMapServiceLayerInfo> last(list.at(&list, 0));
    EXPECT_EQ(last->rtObject(), child.rtObject());
    // The child was never given an id, so its unset id of -1 is what appears here.
    EXPECT_EQ(top.subLayerIds(), QList<int> { -1 });
    // This spy watches the other layer, which gained no sub-layers; the signals above came from
    // top.
    EXPECT_EQ(subLayers.count(), 0);
}

// A json write rebuilds the public layer and table lists: the caches go with
// them, and wrappers of the deleted layers answer empty values.
TEST_F(MapServiceInfoFixture, aJsonWriteEmptiesTheCachesAndOldLayersAnswerEmpty)
{
    std::unique_ptr<QmlMapServiceInfo> info = fetchedInfo();
    QQmlListProperty<QmlMapServiceLayerInfo> layers = info->layers();
    QQmlListProperty<QmlTable> tables = info->tables();
    // Both lists are read before the write so that there are earlier results which the write has
    // to invalidate.
    ASSERT_EQ(layers.count(&layers), 3);
    ASSERT_EQ(tables.count(&tables), 1);
    std::unique_ptr<QmlMapServiceLayerInfo> old(layers.at(&layers, 0));
    std::unique_ptr<QmlTimeInfo> oldTime(info->timeInfo());
    // The extent is reached through the time info, so replacing the time info must also empty this
    // wrapper, two steps away from the info.
    std::unique_ptr<QmlTimeExtent> oldExtent(oldTime->timeExtent());
    ASSERT_TRUE(oldExtent);
    // The service's timeExtent of [0, 1000] is in milliseconds since the epoch, read as UTC.
    EXPECT_EQ(oldExtent->endDate(), QDateTime::fromMSecsSinceEpoch(1000, Qt::UTC));

    QSignalSpy changed(info.get(), &QmlMapServiceInfo::changed);
    // Unlike a declared info, this one has a url from the start, so the write is accepted.
    QVariantMap json = QmlJsonUtility::toVariantMap(serviceJson(R"([{"id":7,"name":"Parks"}])"));
    json.insert("tables", QVariantList {});
    // The new time info is present but names just a start field; a later read must show "s" and
    // not the old "t0".
    json.insert("timeInfo", QVariantMap { { "startTimeField", "s" } });
    info->setJson(json);
    EXPECT_EQ(changed.count(), 1);
    // The list properties taken before the write are used again on purpose: they ask the info at
    // each call and so see the new content.
    ASSERT_EQ(layers.count(&layers), 1);
    std::unique_ptr<QmlMapServiceLayerInfo> parks(layers.at(&layers, 0));
    EXPECT_EQ(parks->name(), QStringLiteral("Parks"));
    EXPECT_EQ(tables.count(&tables), 0);

    EXPECT_EQ(oldTime->rtObject(), nullptr) << "the replaced time info is gone";
    EXPECT_TRUE(oldTime->startTimeField().isEmpty());
    EXPECT_EQ(oldExtent->timeExtent(), nullptr) << "the extent went with its time info";
    EXPECT_FALSE(oldExtent->endDate().isValid());
    // Writing through an emptied wrapper has no effect. The time 500 lay within the old extent of
    // 0 to 1000, yet intersects() now answers false.
    oldExtent->setStartDate(QDateTime::fromMSecsSinceEpoch(0, Qt::UTC));
    EXPECT_FALSE(oldExtent->intersects(QDateTime::fromMSecsSinceEpoch(500, Qt::UTC)));
    std::unique_ptr<QmlTimeInfo> newTime(info->timeInfo());
    ASSERT_TRUE(newTime);
    EXPECT_EQ(newTime->startTimeField(), QStringLiteral("s"));
    // The wrapper outlives its public layer and answers as an unset one does: empty name, id -1,
    // no sub-layers.
    EXPECT_EQ(old->rtObject(), nullptr);
    EXPECT_TRUE(old->name().isEmpty());
    EXPECT_EQ(old->layerId(), -1);
    EXPECT_TRUE(old->subLayerIds().isEmpty());
    EXPECT_EQ(old->childLayer(0), nullptr);

    // And a layer wrapper that outlives the info itself.
    info.reset();
    // Destroying the info takes its public layers along, so this wrapper, valid until now, turns
    // empty as well.
    EXPECT_EQ(parks->rtObject(), nullptr);
    EXPECT_TRUE(parks->url().isEmpty());
    // No expectation follows these two calls; the check is that setters on an emptied wrapper, and
    // adding another emptied one to it, return without crashing.
    parks->setVisible(false);
    parks->addLayer(old.get());
}
