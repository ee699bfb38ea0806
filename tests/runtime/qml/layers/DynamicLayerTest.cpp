// Image and WMS service layers from QML's side: their url and image
// adjustments compare before they are set and signalled, and the factory
// wraps their public layers by type.

#include "MapFixture.h"
#include "SignalOrder.h"

#include "layers/QmlLayerFactory.h"
#include "layers/QmlTerrixImageServiceLayer.h"
#include "layers/QmlWmsDynamicMapServiceLayer.h"

#include "layers/TerrixImageServiceLayer.h"
#include "layers/WmsDynamicMapServiceLayer.h"

#include <functional>

TEST_F(MapFixture, serviceLayersCompareBeforeTheySignal)
{
    const std::vector<std::function<QmlDynamicLayer*()>> makers { [] { return new QmlTerrixImageServiceLayer; },
        [] { return new QmlWmsDynamicMapServiceLayer; } };
    for (const auto& makeLayer : makers) {
        std::unique_ptr<QmlDynamicLayer> layer(makeLayer());
        SignalOrder order(layer.get());
        const QString url = QStringLiteral("http://127.0.0.1:1/service");
        layer->setProperty("url", url);
        layer->setProperty("url", url);
        layer->setBrightness(layer->brightness() + 0.25f);
        layer->setBrightness(layer->brightness());
        layer->setContrast(layer->contrast() + 0.5f);
        layer->setGamma(layer->gamma() + 0.5f);
        layer->setGamma(layer->gamma());
        EXPECT_EQ(order.names, (QStringList { "urlChanged", "brightnessChanged", "contrastChanged", "gammaChanged" }))
            << qPrintable(layer->objectType());
        EXPECT_EQ(layer->url(), url);
    }

    VexaRuntimeQt::TerrixImageServiceLayer image;
    VexaRuntimeQt::WmsDynamicMapServiceLayer wms;
    std::unique_ptr<QmlLayer> imageWrapper(QmlLayerFactory::create(&image));
    std::unique_ptr<QmlLayer> wmsWrapper(QmlLayerFactory::create(&wms));
    EXPECT_TRUE(qobject_cast<QmlTerrixImageServiceLayer*>(imageWrapper.get()));
    EXPECT_TRUE(qobject_cast<QmlWmsDynamicMapServiceLayer*>(wmsWrapper.get()));
}
