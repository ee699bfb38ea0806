/*
 * Adapts a WMS public layer to QML: the constructors hand it to QmlDynamicLayer, and setUrl()
 * fetches it back from there, so no second pointer is kept.
 */
#include "layers/QmlWmsDynamicMapServiceLayer.h"

#include "layers/WmsDynamicMapServiceLayer.h"

using VexaRuntimeQt::WmsDynamicMapServiceLayer;

QmlWmsDynamicMapServiceLayer::QmlWmsDynamicMapServiceLayer(QObject* parent)
    : QmlDynamicLayer(new WmsDynamicMapServiceLayer(nullptr), parent)
{ }

QmlWmsDynamicMapServiceLayer::QmlWmsDynamicMapServiceLayer(QObject* rtObject, QObject* parent)
    : QmlDynamicLayer(rtObject, parent)
{ }

QmlWmsDynamicMapServiceLayer::~QmlWmsDynamicMapServiceLayer() = default;

void QmlWmsDynamicMapServiceLayer::setUrl(const QString& url)
{
    // Null when the base holds no layer or one of another kind; nothing is set or signalled then.
    auto* layer = qobject_cast<WmsDynamicMapServiceLayer*>(rtDynamicLayer());
    if (!layer || layer->url() == url)
        return;
    layer->setUrl(url);
    emit urlChanged();
}

#include "moc_QmlWmsDynamicMapServiceLayer.cpp"
