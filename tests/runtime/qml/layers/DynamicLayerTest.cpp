// Dynamic map service, image and WMS service layers from QML's side: their
// url and image adjustments compare before they are set and signalled, a
// dynamic map service before it has read its service, and the factory
// wraps the public layers by type.

#include "MapFixture.h"
#include "SignalOrder.h"

#include "layers/QmlLayerFactory.h"
#include "layers/QmlTerrixDynamicMapServiceLayer.h"
#include "layers/QmlTerrixImageServiceLayer.h"
#include "layers/QmlTerrixTiledMapServiceLayer.h"
#include "layers/QmlWmsDynamicMapServiceLayer.h"

#include "layers/TerrixDynamicMapServiceLayer.h"
#include "layers/TerrixImageServiceLayer.h"
#include "layers/TerrixTiledMapServiceLayer.h"
#include "layers/WmsDynamicMapServiceLayer.h"

#include "LogCapture.h"

#include <QQmlListReference>
#include <QSignalSpy>

#include <functional>

// Puts three layer types through one sequence of setters by way of their common base, while
// SignalOrder collects the names of the signals. A value that equals the current one must stay
// silent, so each name may turn up only once.
TEST_F(MapFixture, serviceLayersCompareBeforeTheySignal)
{
    const std::vector<std::function<QmlDynamicLayer*()>> makers { [] { return new QmlTerrixImageServiceLayer; },
        [] { return new QmlWmsDynamicMapServiceLayer; }, [] { return new QmlTerrixDynamicMapServiceLayer; } };
    for (const auto& makeLayer : makers) {
        std::unique_ptr<QmlDynamicLayer> layer(makeLayer());
        SignalOrder order(layer.get());
        const QString url = QStringLiteral("http://127.0.0.1:1/service");
        // Set by name through the property system, as an assignment in a script is; the second
        // call must add no urlChanged.
        layer->setProperty("url", url);
        layer->setProperty("url", url);
        // Adding to the current value gives a new one whatever the default is. Writing back what
        // the getter returns then takes the equal branch.
        layer->setBrightness(layer->brightness() + 0.25f);
        layer->setBrightness(layer->brightness());
        layer->setContrast(layer->contrast() + 0.5f);
        layer->setGamma(layer->gamma() + 0.5f);
        layer->setGamma(layer->gamma());
        // Comparing the whole list checks the order, the absence of repeats and the absence of
        // other recorded signals at once.
        EXPECT_EQ(order.names, (QStringList { "urlChanged", "brightnessChanged", "contrastChanged", "gammaChanged" }))
            << qPrintable(layer->objectType());
        EXPECT_EQ(layer->url(), url);
    }

    // Declared before their wrappers, so the wrappers are destroyed first.
    VexaRuntimeQt::TerrixImageServiceLayer image;
    VexaRuntimeQt::WmsDynamicMapServiceLayer wms;
    std::unique_ptr<QmlLayer> imageWrapper(QmlLayerFactory::create(&image));
    std::unique_ptr<QmlLayer> wmsWrapper(QmlLayerFactory::create(&wms));
    // The cast gives null for a wrapper of another type and for no wrapper at all.
    EXPECT_TRUE(qobject_cast<QmlTerrixImageServiceLayer*>(imageWrapper.get()));
    EXPECT_TRUE(qobject_cast<QmlWmsDynamicMapServiceLayer*>(wmsWrapper.get()));
}

TEST_F(MapFixture, aDynamicMapServiceBeforeItsServiceIsRead)
{
    QmlTerrixDynamicMapServiceLayer layer;
    // Read by property name, as QML does. Index 0 is already past the end of an empty list and
    // must give null.
    for (const char* list : { "layers", "dynamicLayerInfos", "layerTimeOptions" }) {
        QQmlListReference reference(&layer, list);
        EXPECT_EQ(reference.count(), 0) << list;
        EXPECT_EQ(reference.at(0), nullptr) << list;
    }
    EXPECT_EQ(layer.subLayerById(0), nullptr);
    EXPECT_EQ(layer.subLayerByName(QStringLiteral("none")), nullptr);
    EXPECT_EQ(layer.timeInfo(), nullptr);
    EXPECT_EQ(layer.timeInterval(), nullptr);
    QSignalSpy interval(&layer, &QmlTerrixDynamicMapServiceLayer::timeIntervalChanged);
    {
        // The capture lives only for this block, around the one call whose message is checked.
        LogCapture log;
        layer.setTimeInterval(nullptr);
        EXPECT_TRUE(log.contains(QStringLiteral("timeInterval")));
    }
    // The interval was null before and is set to null again, yet one signal is due: unlike the
    // url, it is not compared.
    EXPECT_EQ(interval.count(), 1) << "an object setter always signals";
    EXPECT_FALSE(layer.isTimeAware());

    VexaRuntimeQt::TerrixDynamicMapServiceLayer dynamic;
    VexaRuntimeQt::TerrixTiledMapServiceLayer tiled;
    std::unique_ptr<QmlLayer> dynamicWrapper(QmlLayerFactory::create(&dynamic));
    std::unique_ptr<QmlLayer> tiledWrapper(QmlLayerFactory::create(&tiled));
    EXPECT_TRUE(qobject_cast<QmlTerrixDynamicMapServiceLayer*>(dynamicWrapper.get()));
    EXPECT_TRUE(qobject_cast<QmlTerrixTiledMapServiceLayer*>(tiledWrapper.get()));
}
