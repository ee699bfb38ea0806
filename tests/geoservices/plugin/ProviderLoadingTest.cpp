// Qt Location finds the provider by its plugin metadata.

#include "LogCapture.h"
#include "ProviderPluginPaths.h"

#include <QCoreApplication>
#include <QGeoServiceProvider>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace {
class ProviderLoading : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { useOnlyBuiltProviders(); }
};

// The static folder is made on the first call and lasts until the process ends, so both runs of
// the QML test share one cache path.
QString cacheFolder()
{
    static QTemporaryDir dir;
    return dir.path();
}
} // namespace

TEST_F(ProviderLoading, OnlyTheOwnProviderAndItemsOverlayAreFound)
{
    QStringList providers = QGeoServiceProvider::availableServiceProviders();
    // The order of discovery is not relied on. Sorting goes by character code, which puts the
    // capital M before the small i.
    providers.sort();
    EXPECT_EQ(providers, (QStringList { QStringLiteral("Makerloft"), QStringLiteral("itemsoverlay") }));
}

TEST_F(ProviderLoading, ProviderOffersMappingGeocodingAndRoutingButNoPlaces)
{
    // Capturing has to start before the first provider is made, or its version line would be
    // missed by the count at the end.
    LogCapture log;
    QGeoServiceProvider provider(QStringLiteral("Makerloft"));
    EXPECT_EQ(provider.error(), QGeoServiceProvider::NoError);
    // testFlag accepts further flags beside the one asked for, while the places check below
    // compares the whole value, so a single places feature would fail it.
    EXPECT_TRUE(provider.mappingFeatures().testFlag(QGeoServiceProvider::OnlineMappingFeature));
    EXPECT_TRUE(provider.mappingFeatures().testFlag(QGeoServiceProvider::OfflineMappingFeature));
    EXPECT_TRUE(provider.geocodingFeatures().testFlag(QGeoServiceProvider::ReverseGeocodingFeature));
    EXPECT_TRUE(provider.routingFeatures().testFlag(QGeoServiceProvider::OnlineRoutingFeature));
    EXPECT_EQ(provider.placesFeatures(), QGeoServiceProvider::NoPlacesFeatures);
    EXPECT_EQ(provider.placeManager(), nullptr);
    // A second provider in the same process must not log the version line again: the count is 1,
    // not 2.
    QGeoServiceProvider second(QStringLiteral("Makerloft"));
    EXPECT_EQ(second.placeManager(), nullptr);
    EXPECT_EQ(log.text().count(QStringLiteral("Plugin: Makerloft Type: geoservices Version: 1.3.4")), 1);
}

TEST_F(ProviderLoading, QmlMapOffersOneMapTypePerSourceAndFollowsItsZoomRange)
{
    QQmlEngine engine;
    // The two sources differ in their upper zoom limits, 13 and 6, so the map's range tells which
    // one is active.
    const QByteArray qml = QByteArrayLiteral(R"(
import QtQuick 2.15
import QtLocation 5.15
Map {
    width: 256; height: 256
    function typeNames() {
        var names = []
        for (var i = 0; i < supportedMapTypes.length; ++i)
            names.push(supportedMapTypes[i].name)
        return names
    }
    function useType(index) { activeMapType = supportedMapTypes[index] }
    plugin: Plugin {
        name: "Makerloft"
        PluginParameter { name: "Terrix.mapping.mapTypes.append"; value: false }
        PluginParameter { name: "Terrix.mapping.cache.path"; value: cachePath }
        PluginParameter {
            name: "Terrix.mapping.mapTypes.mapSources"
            value: [
                { url: "http://127.0.0.1:9/a/${z}/${x}/${y}.png", name: "Alpha", maximumZoomLevel: 13 },
                { url: "http://127.0.0.1:9/b/${z}/${x}/${y}.png", name: "Beta", minimumZoomLevel: 2, maximumZoomLevel: 6 }
            ]
        }
    }
}
)");
    // The second run builds the map anew in the same engine, after the first map and its component
    // are destroyed at the end of the loop body.
    for (int run = 0; run < 2; ++run) {
        QQmlComponent component(&engine);
        engine.rootContext()->setContextProperty(QStringLiteral("cachePath"), cacheFolder());
        // A local URL: a base URL of another scheme would make the type loader
        // resolve the imports asynchronously, and create() would find the
        // component still loading.
        component.setData(qml, QUrl::fromLocalFile(cacheFolder() + QStringLiteral("/Map.qml")));
        // The caller owns what create() returns. Declared after the component, the map is also
        // destroyed before it.
        std::unique_ptr<QObject> map(component.create());
        ASSERT_TRUE(map) << component.errorString().toStdString();
        QCoreApplication::processEvents();
        QVariant names;
        QMetaObject::invokeMethod(map.get(), "typeNames", Q_RETURN_ARG(QVariant, names));
        EXPECT_EQ(names.toStringList(), (QStringList { QStringLiteral("Alpha"), QStringLiteral("Beta") }));
        // Nothing has been selected yet, so this is the range of Alpha, the first source. It holds
        // in the second run too, as the new map does not keep the earlier choice of Beta.
        EXPECT_EQ(map->property("maximumZoomLevel").toReal(), 13);
        QMetaObject::invokeMethod(map.get(), "useType", Q_ARG(QVariant, 1));
        // Read straight after the switch, with no event processing between, so the range must
        // follow the active type at once.
        EXPECT_EQ(map->property("minimumZoomLevel").toReal(), 2);
        EXPECT_EQ(map->property("maximumZoomLevel").toReal(), 6);
    }
}
