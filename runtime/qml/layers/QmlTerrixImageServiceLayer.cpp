#include "layers/QmlTerrixImageServiceLayer.h"

#include "layers/TerrixImageServiceLayer.h"

using VexaRuntimeQt::TerrixImageServiceLayer;

QmlTerrixImageServiceLayer::QmlTerrixImageServiceLayer(QObject* parent)
    : QmlDynamicLayer(new TerrixImageServiceLayer(nullptr), parent)
{ }

QmlTerrixImageServiceLayer::QmlTerrixImageServiceLayer(QObject* rtObject, QObject* parent)
    : QmlDynamicLayer(rtObject, parent)
{ }

QmlTerrixImageServiceLayer::~QmlTerrixImageServiceLayer() = default;

void QmlTerrixImageServiceLayer::setUrl(const QString& url)
{
    auto* layer = qobject_cast<TerrixImageServiceLayer*>(rtDynamicLayer());
    if (!layer || layer->url() == url)
        return;
    layer->setUrl(url);
    emit urlChanged();
}

#include "moc_QmlTerrixImageServiceLayer.cpp"
