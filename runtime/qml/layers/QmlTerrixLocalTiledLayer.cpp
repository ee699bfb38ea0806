#include "layers/QmlTerrixLocalTiledLayer.h"

#include "core/QmlLogging.h"

#include "files/FileUtility.h"
#include "layers/TerrixLocalTiledLayer.h"

using VexaRuntimeQt::TerrixLocalTiledLayer;

QmlTerrixLocalTiledLayer::QmlTerrixLocalTiledLayer(QObject* parent)
    : QmlLayer(parent)
    , m_layer(new TerrixLocalTiledLayer(this))
{
    attachRtObject(m_layer);
    connectSignals();
}

QmlTerrixLocalTiledLayer::QmlTerrixLocalTiledLayer(QObject* rtObject, QObject* parent)
    : QmlLayer(parent)
    , m_layer(qobject_cast<TerrixLocalTiledLayer*>(rtObject))
{
    connectSignals();
}

QmlTerrixLocalTiledLayer::~QmlTerrixLocalTiledLayer()
{
    unregisterImageSource();
}

QObject* QmlTerrixLocalTiledLayer::rtLayerObject() const
{
    return m_layer;
}

VexaRuntimeQt::Layer* QmlTerrixLocalTiledLayer::rtLayer() const
{
    return m_layer;
}

QString QmlTerrixLocalTiledLayer::path() const
{
    return m_layer ? m_layer->path() : QString();
}

void QmlTerrixLocalTiledLayer::setPath(const QString& path)
{
    if (!m_layer)
        return;
    m_layer->setPath(FileUtility::resolvedPath(path));
    qCDebug(qmlLayerCategory) << Q_FUNC_INFO << path << ">>" << m_layer->path();
    m_layer->initialize(nullptr);
    emit pathChanged();
}

QString QmlTerrixLocalTiledLayer::url() const
{
    return m_layer ? m_layer->property("serviceUrl").toString() : QString();
}

void QmlTerrixLocalTiledLayer::setUrl(const QString& url)
{
    if (!m_layer)
        return;
    m_layer->setProperty("serviceUrl", url);
    emit urlChanged();
}

float QmlTerrixLocalTiledLayer::brightness() const
{
    return m_layer ? m_layer->brightness() : -1;
}

void QmlTerrixLocalTiledLayer::setBrightness(float brightness)
{
    if (!m_layer || brightness == m_layer->brightness())
        return;
    m_layer->setBrightness(brightness);
    emit brightnessChanged();
}

float QmlTerrixLocalTiledLayer::contrast() const
{
    return m_layer ? m_layer->contrast() : 0;
}

void QmlTerrixLocalTiledLayer::setContrast(float contrast)
{
    if (!m_layer || contrast == m_layer->contrast())
        return;
    m_layer->setContrast(contrast);
    emit contrastChanged();
}

float QmlTerrixLocalTiledLayer::gamma() const
{
    return m_layer ? m_layer->gamma() : 0;
}

void QmlTerrixLocalTiledLayer::setGamma(float gamma)
{
    if (!m_layer || gamma == m_layer->gamma())
        return;
    m_layer->setGamma(gamma);
    emit gammaChanged();
}
