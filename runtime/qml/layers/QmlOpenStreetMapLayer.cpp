#include "layers/QmlOpenStreetMapLayer.h"

#include "layers/OpenStreetMapLayer.h"

using VexaRuntimeQt::OpenStreetMapLayer;

QmlOpenStreetMapLayer::QmlOpenStreetMapLayer(QObject* parent)
    : QmlTiledMapServiceLayer(new OpenStreetMapLayer(nullptr), parent)
{ }

QmlOpenStreetMapLayer::QmlOpenStreetMapLayer(QObject* rtObject, QObject* parent)
    : QmlTiledMapServiceLayer(rtObject, parent)
{ }

QmlOpenStreetMapLayer::~QmlOpenStreetMapLayer() = default;

OpenStreetMapLayer* QmlOpenStreetMapLayer::osmLayer() const
{
    return qobject_cast<OpenStreetMapLayer*>(rtTiledLayer());
}

bool QmlOpenStreetMapLayer::settable() const
{
    const QmlEnums::LayerStatus current = status();
    return osmLayer() && current != QmlEnums::LayerStatusInitialized && current != QmlEnums::LayerStatusInitializing;
}

QStringList QmlOpenStreetMapLayer::tileServerUrls() const
{
    OpenStreetMapLayer* layer = osmLayer();
    return layer ? layer->tileServerUrls() : QStringList();
}

void QmlOpenStreetMapLayer::setTileServerUrls(const QStringList& urls)
{
    if (!settable())
        return;
    OpenStreetMapLayer* layer = osmLayer();
    layer->setTileServerInfo(urls, layer->minZoomLevel(), layer->maxZoomLevel(), layer->attributionText());
    emit tileServerUrlsChanged();
}

QString QmlOpenStreetMapLayer::attributionText() const
{
    OpenStreetMapLayer* layer = osmLayer();
    return layer ? layer->attributionText() : QString();
}

void QmlOpenStreetMapLayer::setAttributionText(const QString& text)
{
    if (!settable())
        return;
    OpenStreetMapLayer* layer = osmLayer();
    layer->setTileServerInfo(layer->tileServerUrls(), layer->minZoomLevel(), layer->maxZoomLevel(), text);
    emit attributionTextChanged();
}

int QmlOpenStreetMapLayer::minZoomLevel() const
{
    OpenStreetMapLayer* layer = osmLayer();
    return layer ? layer->minZoomLevel() : 0;
}

void QmlOpenStreetMapLayer::setMinZoomLevel(int level)
{
    if (!settable())
        return;
    OpenStreetMapLayer* layer = osmLayer();
    layer->setTileServerInfo(layer->tileServerUrls(), level, layer->maxZoomLevel(), layer->attributionText());
    emit minZoomLevelChanged();
}

int QmlOpenStreetMapLayer::maxZoomLevel() const
{
    OpenStreetMapLayer* layer = osmLayer();
    return layer ? layer->maxZoomLevel() : 0;
}

void QmlOpenStreetMapLayer::setMaxZoomLevel(int level)
{
    if (!settable())
        return;
    OpenStreetMapLayer* layer = osmLayer();
    layer->setTileServerInfo(layer->tileServerUrls(), layer->minZoomLevel(), level, layer->attributionText());
    emit maxZoomLevelChanged();
}

void QmlOpenStreetMapLayer::refresh()
{
    if (OpenStreetMapLayer* layer = osmLayer())
        layer->refresh();
}

void QmlOpenStreetMapLayer::setKey(const QString& key)
{
    if (OpenStreetMapLayer* layer = osmLayer())
        layer->setKey(key);
}

#include "moc_QmlOpenStreetMapLayer.cpp"
