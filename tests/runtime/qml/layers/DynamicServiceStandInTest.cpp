// A dynamic map service layer from QML's side over the stand-in map service:
// its sub-layer lists come from the service's description, and reading them
// leaves the public layer's collections as the service made them.

#include "MapFixture.h"

#include "layers/QmlDynamicLayerInfo.h"
#include "layers/QmlLayerFactory.h"
#include "layers/QmlTerrixDynamicMapServiceLayer.h"
#include "values/QmlMapServiceLayerInfo.h"

#include "features/DynamicLayerInfo.h"
#include "features/DynamicLayerInfoCollection.h"
#include "features/LayerTimeOptions.h"
#include "features/LayerTimeOptionsCollection.h"
#include "layers/TerrixDynamicMapServiceLayer.h"

#include "StandInControl.h"
#include "TestPortalServer.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QQmlListReference>

namespace {

QJsonObject standInSummary(const TestPortalServer& server)
{
    return QJsonDocument::fromJson(StandInControl::send(server.httpUrl(QStringLiteral("/_server/mapservice")), "GET"))
        .object();
}

// Takes ownership of the item the list hands out, so a wrapper lasts for one pass of the caller's
// loop. An empty place or an item of another type comes back as null.
template <typename T> std::unique_ptr<T> listItem(QQmlListReference& list, int index)
{
    return std::unique_ptr<T>(qobject_cast<T*>(list.at(index)));
}

} // namespace

// Loads the public layer against the local server, then reads it through the wrapper by list, by
// id and by name, and compares with the public collections. The counts taken before the repeated
// reads must still hold after them.
TEST_F(MapFixture, aDynamicMapServiceListsTheSubLayersOfItsService)
{
    TestPortalServer server;
    ASSERT_TRUE(server.isRunning());
    const QString url
        = server.httpUrl(QStringLiteral("/terrix/server/rest/services/WorldDynamic/MapServer")).toString();
    // Declared before its wrapper, so it is still there when the wrapper goes.
    VexaRuntimeQt::TerrixDynamicMapServiceLayer rtLayer;
    rtLayer.setUrl(url);
    std::unique_ptr<QmlLayer> wrapper(QmlLayerFactory::create(&rtLayer));
    auto* layer = qobject_cast<QmlTerrixDynamicMapServiceLayer*>(wrapper.get());
    ASSERT_TRUE(layer);
    // The load is started on the public layer and watched on the wrapper, which has to pass the
    // status on.
    rtLayer.initialize();
    // Any status other than initialising ends the wait, so a failed load does not use up the time
    // limit; the next check tells success from failure.
    ASSERT_TRUE(serveUntil([&] { return layer->status() != QmlEnums::LayerStatusInitializing; }, 20000));
    ASSERT_EQ(layer->status(), QmlEnums::LayerStatusInitialized);
    EXPECT_TRUE(layer->dynamicLayersSupported());

    // In order of id: Cities is 0 and Rivers is 4, so the index serves as the expected id and as
    // the end of the sub-layer's url.
    const QStringList names { "Cities", "Transport", "Rail", "Roads", "Rivers" };
    QQmlListReference layers(layer, "layers");
    ASSERT_EQ(layers.count(), names.size());
    for (int i = 0; i < names.size(); ++i) {
        std::unique_ptr<QmlMapServiceLayerInfo> info = listItem<QmlMapServiceLayerInfo>(layers, i);
        ASSERT_TRUE(info) << i;
        EXPECT_EQ(info->name(), names.at(i));
        EXPECT_EQ(info->layerId(), i);
        EXPECT_EQ(info->url(), url + QStringLiteral("/%1").arg(i));
    }
    std::unique_ptr<QmlMapServiceLayerInfo> transport(layer->subLayerById(1));
    ASSERT_TRUE(transport);
    // Ids 2 and 3 are Rail and Roads, which makes Transport a group.
    EXPECT_EQ(transport->subLayerIds(), (QList<int> { 2, 3 }));
    std::unique_ptr<QmlMapServiceLayerInfo> rivers(layer->subLayerByName(QStringLiteral("Rivers")));
    ASSERT_TRUE(rivers);
    EXPECT_EQ(rivers->layerId(), 4);
    // An unknown name or id is answered with null.
    EXPECT_EQ(layer->subLayerByName(QStringLiteral("Lakes")), nullptr);
    EXPECT_EQ(layer->subLayerById(99), nullptr);

    // Read twice: the same infos, and the public collection does not grow.
    const int publicCount = rtLayer.dynamicLayerInfos().count();
    ASSERT_EQ(publicCount, names.size());
    for (int round = 0; round < 2; ++round) {
        // A new reference in each round makes the list be read again.
        QQmlListReference infos(layer, "dynamicLayerInfos");
        ASSERT_EQ(infos.count(), names.size()) << round;
        for (int i = 0; i < names.size(); ++i) {
            std::unique_ptr<QmlDynamicLayerInfo> info = listItem<QmlDynamicLayerInfo>(infos, i);
            ASSERT_TRUE(info) << i;
            EXPECT_EQ(info->layerId(), i);
            // Compares addresses: the wrapper must stand on the very object in the public
            // collection, not on an equal one.
            EXPECT_EQ(info->rtObject(), static_cast<QObject*>(rtLayer.dynamicLayerInfos().find(i))) << "cached over the public infos";
        }
        // One past the last index gives null.
        EXPECT_EQ(infos.at(names.size()), nullptr);
    }
    EXPECT_EQ(rtLayer.dynamicLayerInfos().count(), publicCount);
    // Taken before the reads, so that the check after the loop shows whether they added options.
    const int publicTimeOptions = rtLayer.layerTimeOptions().infos().size();
    for (int round = 0; round < 2; ++round) {
        QQmlListReference timeOptions(layer, "layerTimeOptions");
        ASSERT_EQ(timeOptions.count(), publicTimeOptions) << round;
        for (int i = 0; i < publicTimeOptions; ++i) {
            std::unique_ptr<QObject> options(timeOptions.at(i));
            ASSERT_TRUE(options) << i;
            EXPECT_EQ(static_cast<QmlObject*>(options.get())->rtObject(),
                static_cast<QObject*>(rtLayer.layerTimeOptions().infos().at(i)));
        }
    }
    EXPECT_EQ(rtLayer.layerTimeOptions().infos().size(), publicTimeOptions);
    // Two rounds over both lists and the lookups by id and name must all be served from the one
    // description.
    EXPECT_EQ(standInSummary(server).value("calls").toObject().value("service").toInt(), 1)
        << "the description is read once";
}
