// Tiled layers from QML's side: tiles a script supplies (requests relayed,
// object setters taking null as the empty value) and the OpenStreetMap
// layer's tile server settings, written together before it initialises and
// ignored afterwards.

#include "MapFixture.h"
#include "SignalOrder.h"

#include "LogCapture.h"

#include "geometry/QmlEnvelope.h"
#include "geometry/QmlSpatialReference.h"
#include "layers/QmlLayerFactory.h"
#include "layers/QmlOpenStreetMapLayer.h"
#include "layers/QmlTiledMapServiceLayer.h"
#include "values/QmlTileInfo.h"

#include "layers/OpenStreetMapLayer.h"

#include <QSignalSpy>

TEST_F(MapFixture, tiledLayerRelaysRequestsAndTakesNullAsEmpty)
{
    // The wrapper makes its own public layer, so the test plays the runtime's part by emitting on
    // rtTiledLayer(). The counts are read with no event loop in between, so the relay has to be
    // synchronous.
    QmlTiledMapServiceLayer layer;
    QSignalSpy requested(&layer, &QmlTiledMapServiceLayer::requestTile);
    QSignalSpy cancelled(&layer, &QmlTiledMapServiceLayer::cancelTile);
    emit layer.rtTiledLayer()->requestTile(3, 4, 5);
    emit layer.rtTiledLayer()->cancelTile(3, 4, 5);
    // Stops here on a missing signal, because first() on an empty spy is invalid.
    ASSERT_EQ(requested.count(), 1);
    EXPECT_EQ(requested.first(), (QVariantList { 3, 4, 5 }));
    EXPECT_EQ(cancelled.count(), 1);

    QmlEnvelope extent;
    extent.setXMin(1);
    extent.setYMin(2);
    extent.setXMax(3);
    extent.setYMax(4);
    layer.setFullExtent(&extent);
    layer.setInitialExtent(&extent);
    // The getter hands back an object the caller must delete, hence the unique_ptr.
    std::unique_ptr<QmlEnvelope> initial(layer.initialExtent());
    EXPECT_EQ(initial->xMax(), 3);

    // Recording starts after the extents are set, so the list below holds only what the null calls
    // emit.
    SignalOrder order(&layer);
    {
        // Each null has to leave a message naming its property, as well as taking effect.
        LogCapture log;
        layer.setTileInfo(nullptr);
        layer.setFullExtent(nullptr);
        layer.setInitialExtent(nullptr);
        layer.setDefaultSpatialReference(nullptr);
        for (const char* name : { "tileInfo", "fullExtent", "initialExtent", "defaultSpatialReference" })
            EXPECT_TRUE(log.contains(QString::fromLatin1(name))) << name;
    }
    EXPECT_EQ(order.names,
        (QStringList {
            "tileInfoChanged", "fullExtentChanged", "initialExtentChanged", "defaultSpatialReferenceChanged" }));
    std::unique_ptr<QmlEnvelope> emptied(layer.initialExtent());
    EXPECT_TRUE(emptied->envelope().isEmpty()) << "null sets the empty value";

    // The repeated URL must emit nothing, so two setUrl calls give one urlChanged. Gamma is moved
    // relative to its current value so that it differs whatever the default is.
    order.names.clear();
    layer.setUrl("http://127.0.0.1:1/tiles");
    layer.setUrl("http://127.0.0.1:1/tiles");
    layer.setGamma(layer.gamma() + 0.5f);
    EXPECT_EQ(order.names, (QStringList { "urlChanged", "gammaChanged" }));
    layer.clearTiles();
    layer.setTile(0, 0, 0, QUrl("file:///nowhere.png"));
}

TEST_F(MapFixture, openStreetMapKeyReplacesEveryPlaceholderOnce)
{
    QmlOpenStreetMapLayer layer;
    // One URL with two placeholders, one with none, and one in lower case, which must stay as it
    // is because the match is case-sensitive.
    layer.setTileServerUrls(
        { "http://127.0.0.1:1/{KEY}/t/{KEY}", "http://127.0.0.1:1/plain/", "http://127.0.0.1:1/{key}/" });
    layer.setKey(QStringLiteral("k1"));
    EXPECT_EQ(layer.tileServerUrls(),
        (QStringList { "http://127.0.0.1:1/k1/t/k1", "http://127.0.0.1:1/plain/", "http://127.0.0.1:1/{key}/" }));
    // The first key was written into the URLs themselves, so k2 finds no {KEY} to replace and k1
    // stays.
    layer.setKey(QStringLiteral("k2"));
    EXPECT_EQ(layer.tileServerUrls().first(), QStringLiteral("http://127.0.0.1:1/k1/t/k1"))
        << "the placeholder is gone";
}

TEST_F(MapFixture, openStreetMapSettingsOnlyBeforeInitialisation)
{
    QmlOpenStreetMapLayer layer;
    const QStringList urls { "http://127.0.0.1:1/a/", "http://127.0.0.1:1/b/" };
    layer.setTileServerUrls(urls);
    layer.setMaxZoomLevel(12);
    layer.setAttributionText("tiles");
    // Made after the other setters, so it counts only the change from setMinZoomLevel(2).
    QSignalSpy minChanged(&layer, &QmlOpenStreetMapLayer::minZoomLevelChanged);
    layer.setMinZoomLevel(2);
    EXPECT_EQ(minChanged.count(), 1);
    EXPECT_EQ(layer.minZoomLevel(), 2);
    EXPECT_EQ(layer.tileServerUrls(), urls) << "the other three are kept";
    EXPECT_EQ(layer.maxZoomLevel(), 12);
    EXPECT_EQ(layer.attributionText(), QStringLiteral("tiles"));

    layer.rtLayer()->initialize();
    ASSERT_TRUE(serveUntil([&] { return layer.status() == QmlEnums::LayerStatusInitialized; }, 10000));
    // Created once initialised, so signals from loading are not recorded. The values below differ
    // from the stored ones (5 against 2, 6 against 12), so a setter that still took effect would
    // show up.
    SignalOrder order(&layer);
    layer.setMinZoomLevel(5);
    layer.setMaxZoomLevel(6);
    layer.setTileServerUrls({});
    layer.setAttributionText("other");
    EXPECT_TRUE(order.names.isEmpty()) << qPrintable(order.names.join(' '));
    EXPECT_EQ(layer.minZoomLevel(), 2);
    EXPECT_EQ(layer.tileServerUrls(), urls);

    // Declared before the wrapper, so it is destroyed after it. The factory gets a plain public
    // layer and must choose the QML type from it.
    VexaRuntimeQt::OpenStreetMapLayer rtLayer;
    std::unique_ptr<QmlLayer> wrapper(QmlLayerFactory::create(&rtLayer));
    EXPECT_TRUE(qobject_cast<QmlOpenStreetMapLayer*>(wrapper.get()));
}
