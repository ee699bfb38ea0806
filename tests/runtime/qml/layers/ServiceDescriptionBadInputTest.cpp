// Hostile service descriptions from QML's side, served by the map stand-in:
// a dynamic map service of 10^5 sub-layers and one whose sub-layer ids form
// cycles, and tiled services whose tile sizes or levels are negative or
// 10^12, or that list 10^5 levels. Each layer ends Errored or initialises
// with lists no longer than the description's, in bounded time.

#include "MapFixture.h"

#include "layers/QmlLayerFactory.h"
#include "layers/QmlTerrixDynamicMapServiceLayer.h"
#include "layers/QmlTerrixTiledMapServiceLayer.h"
#include "values/QmlLOD.h"
#include "values/QmlMapServiceLayerInfo.h"
#include "values/QmlTileInfo.h"

#include "layers/TerrixDynamicMapServiceLayer.h"
#include "layers/TerrixTiledMapServiceLayer.h"

#include "StandInControl.h"
#include "TestPortalServer.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQmlListReference>

namespace {

// Adds (or replaces) a service of the stand-in; its url. repeatLevels: the
// number of levels the stand-in makes of the description's own (0: as
// they are). The stand-in takes control bodies up to 4 MB.
QString addService(
    const TestPortalServer& server, const QString& name, const QJsonObject& description, int repeatLevels = 0)
{
    QJsonObject service { { "name", name }, { "description", description } };
    if (repeatLevels > 0)
        service.insert(QStringLiteral("repeatLods"), repeatLevels);
    const QJsonObject command { { "service", service } };
    StandInControl::send(server.httpUrl(QStringLiteral("/_server/mapservice")), "POST",
        QJsonDocument(command).toJson(QJsonDocument::Compact));
    return server.httpUrl(QStringLiteral("/terrix/server/rest/services/%1/MapServer").arg(name)).toString();
}

QJsonObject worldDescription()
{
    const QJsonObject wgs84 { { "wkid", 4326 } };
    const QJsonObject world { { "xmin", -180 }, { "ymin", -90 }, { "xmax", 180 }, { "ymax", 90 },
        { "spatialReference", wgs84 } };
    return QJsonObject { { "currentVersion", 10.3 }, { "spatialReference", wgs84 }, { "fullExtent", world },
        { "initialExtent", world }, { "supportsDynamicLayers", true } };
}

// The scheme of a tiled Mercator service; levels: its "lods".
QJsonObject tiledDescription(double rows, double cols, const QJsonArray& levels)
{
    const QJsonObject mercator { { "wkid", 3857 } };
    const QJsonObject extent { { "xmin", 0 }, { "ymin", 512 }, { "xmax", 768 }, { "ymax", 768 },
        { "spatialReference", mercator } };
    const QJsonObject scheme { { "rows", rows }, { "cols", cols }, { "dpi", 96 }, { "format", "PNG" },
        { "origin", QJsonObject { { "x", 0 }, { "y", 768 } } }, { "spatialReference", mercator }, { "lods", levels } };
    return QJsonObject { { "currentVersion", 10.3 }, { "singleFusedMapCache", true }, { "spatialReference", mercator },
        { "tileInfo", scheme }, { "initialExtent", extent }, { "fullExtent", extent } };
}

QJsonObject level(double number, double resolution)
{
    return QJsonObject { { "level", number }, { "resolution", resolution }, { "scale", resolution * 3779.52 } };
}

// A QML wrapper over a public layer of the url, initialising.
template <typename Public, typename Qml>
struct Served
{
    explicit Served(const QString& url)
    {
        layer.setUrl(url);
        wrapper.reset(QmlLayerFactory::create(&layer));
        qml = qobject_cast<Qml*>(wrapper.get());
        layer.initialize();
    }

    bool settled() const { return qml && qml->status() != QmlEnums::LayerStatusInitializing; }

    Public layer;
    std::unique_ptr<QmlLayer> wrapper;
    Qml* qml = nullptr;
};

using DynamicService = Served<VexaRuntimeQt::TerrixDynamicMapServiceLayer, QmlTerrixDynamicMapServiceLayer>;
using TiledService = Served<VexaRuntimeQt::TerrixTiledMapServiceLayer, QmlTerrixTiledMapServiceLayer>;

} // namespace

TEST_F(MapFixture, aDynamicServiceOfAHundredThousandSubLayersStaysBounded)
{
    TestPortalServer server;
    ASSERT_TRUE(server.isRunning());
    constexpr int count = 100000;
    QJsonArray layers;
    for (int id = 0; id < count; ++id)
        layers.append(QJsonObject { { "id", id }, { "name", QStringLiteral("L%1").arg(id) } });
    QJsonObject description = worldDescription();
    description.insert(QStringLiteral("layers"), layers);
    const QString url = addService(server, QStringLiteral("Many"), description);

    QElapsedTimer clock;
    clock.start();
    DynamicService service(url);
    ASSERT_TRUE(serveUntil([&] { return service.settled(); }));
    ASSERT_EQ(service.qml->status(), QmlEnums::LayerStatusInitialized) << qPrintable(service.qml->error());
    const qint64 initialised = clock.restart();
    QQmlListReference listed(service.qml, "layers");
    EXPECT_EQ(listed.count(), count);
    QQmlListReference infos(service.qml, "dynamicLayerInfos");
    EXPECT_EQ(infos.count(), count);
    QQmlListReference timeOptions(service.qml, "layerTimeOptions");
    EXPECT_EQ(timeOptions.count(), count);
    // Both linear in the sub-layers: filling the lists costs less than
    // fetching and reading the description (each info once checked against
    // a list of every id made it quadratic).
    EXPECT_LT(clock.elapsed(), initialised);
    std::unique_ptr<QmlMapServiceLayerInfo> last(service.qml->subLayerById(count - 1));
    ASSERT_TRUE(last);
    EXPECT_EQ(last->name(), QStringLiteral("L%1").arg(count - 1));
    EXPECT_EQ(service.qml->subLayerById(count), nullptr);
}

TEST_F(MapFixture, aDynamicServiceWhoseSubLayerIdsFormCyclesInitialises)
{
    TestPortalServer server;
    ASSERT_TRUE(server.isRunning());
    // 0 and 1 name each other, 2 names itself, 3 names one that does not exist.
    QJsonObject description = worldDescription();
    description.insert(QStringLiteral("layers"),
        QJsonArray { QJsonObject { { "id", 0 }, { "name", "A" }, { "subLayerIds", QJsonArray { 1 } } },
            QJsonObject { { "id", 1 }, { "name", "B" }, { "parentLayerId", 0 }, { "subLayerIds", QJsonArray { 0 } } },
            QJsonObject { { "id", 2 }, { "name", "C" }, { "parentLayerId", 2 }, { "subLayerIds", QJsonArray { 2 } } },
            QJsonObject { { "id", 3 }, { "name", "D" }, { "subLayerIds", QJsonArray { 99 } } } });
    DynamicService service(addService(server, QStringLiteral("Cycles"), description));
    ASSERT_TRUE(serveUntil([&] { return service.settled(); }));
    ASSERT_EQ(service.qml->status(), QmlEnums::LayerStatusInitialized);
    QQmlListReference listed(service.qml, "layers");
    ASSERT_EQ(listed.count(), 4);

    // Every sub-layer info carries only its id: walking down ends at once.
    // A layer naming itself gets no sub-layer.
    std::unique_ptr<QmlMapServiceLayerInfo> itself(service.qml->subLayerById(2));
    ASSERT_TRUE(itself);
    EXPECT_TRUE(itself->subLayerIds().isEmpty());
    EXPECT_EQ(itself->childLayer(0), nullptr);
    const QMap<int, QList<int>> named { { 0, { 1 } }, { 1, { 0 } }, { 3, { 99 } } };
    for (const int id : named.keys()) {
        std::unique_ptr<QmlMapServiceLayerInfo> info(service.qml->subLayerById(id));
        ASSERT_TRUE(info) << id;
        EXPECT_EQ(info->subLayerIds(), named.value(id)) << id;
        std::unique_ptr<QmlMapServiceLayerInfo> child(info->childLayer(0));
        ASSERT_TRUE(child) << id;
        EXPECT_EQ(child->layerId(), named.value(id).first());
        EXPECT_TRUE(child->subLayerIds().isEmpty()) << id;
        EXPECT_EQ(child->childLayer(0), nullptr);
        EXPECT_FALSE(info->toText().isEmpty());
    }
    QQmlListReference infos(service.qml, "dynamicLayerInfos");
    EXPECT_EQ(infos.count(), 4);
}

TEST_F(MapFixture, tiledServicesOfImpossibleSchemesEndErroredOrBounded)
{
    TestPortalServer server;
    ASSERT_TRUE(server.isRunning());
    const QJsonArray good { level(0, 2.0), level(1, 1.0) };
    const auto errored = QmlEnums::LayerStatusErrored;
    const auto initialized = QmlEnums::LayerStatusInitialized;
    struct Case
    {
        const char* name;
        QJsonObject description;
        int repeatLevels;
        QmlEnums::LayerStatus status;
        int levels;
    };
    const std::vector<Case> cases {
        { "NegativeTiles", tiledDescription(-256, -256, good), 0, errored, 0 },
        { "ZeroTiles", tiledDescription(0, 0, good), 0, errored, 0 },
        { "HugeTiles", tiledDescription(1e12, 1e12, good), 0, errored, 0 },
        { "NoLevels", tiledDescription(256, 256, {}), 0, errored, 0 },
        { "HundredThousandLevels", tiledDescription(256, 256, good), 100000, errored, 0 },
        // Level numbers are names: the resolutions make the scheme.
        { "NegativeLevels", tiledDescription(256, 256, { level(-5, 2.0), level(-1, 1.0) }), 0, initialized, 2 },
        { "HugeLevels", tiledDescription(256, 256, { level(1e12, 2.0), level(-1e12, 1.0) }), 0, initialized, 2 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TiledService service(addService(server, QString::fromLatin1(c.name), c.description, c.repeatLevels));
        ASSERT_TRUE(serveUntil([&] { return service.settled(); }));
        EXPECT_EQ(service.qml->status(), c.status) << qPrintable(service.qml->error());
        if (c.status == errored) {
            EXPECT_EQ(service.qml->error(), QStringLiteral("Layer does not have a valid tile information."));
        }
        std::unique_ptr<QmlTileInfo> scheme(service.qml->tileInfo());
        ASSERT_TRUE(scheme);
        QQmlListProperty<QmlLOD> levels = scheme->lods();
        EXPECT_EQ(levels.count(&levels), c.levels);
    }
}
