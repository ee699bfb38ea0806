#include "layers/QmlDynamicLayer.h"

using VexaRuntimeQt::DynamicLayer;

QmlDynamicLayer::QmlDynamicLayer(DynamicLayer* owned, QObject* parent)
    : QmlLayer(parent)
    , m_layer(owned)
{
    owned->setParent(this);
    attachRtObject(m_layer);
    connectSignals();
}

QmlDynamicLayer::QmlDynamicLayer(QObject* rtObject, QObject* parent)
    : QmlLayer(parent)
    , m_layer(qobject_cast<DynamicLayer*>(rtObject))
{
    connectSignals();
}

QmlDynamicLayer::~QmlDynamicLayer()
{
    unregisterImageSource();
}

QObject* QmlDynamicLayer::rtLayerObject() const
{
    return m_layer;
}

VexaRuntimeQt::Layer* QmlDynamicLayer::rtLayer() const
{
    return m_layer;
}

float QmlDynamicLayer::brightness() const
{
    return m_layer ? m_layer->brightness() : 0.0f;
}

void QmlDynamicLayer::setBrightness(float brightness)
{
    if (!m_layer || m_layer->brightness() == brightness)
        return;
    m_layer->setBrightness(brightness);
    emit brightnessChanged();
}

float QmlDynamicLayer::contrast() const
{
    return m_layer ? m_layer->contrast() : 0.0f;
}

void QmlDynamicLayer::setContrast(float contrast)
{
    if (!m_layer || m_layer->contrast() == contrast)
        return;
    m_layer->setContrast(contrast);
    emit contrastChanged();
}

float QmlDynamicLayer::gamma() const
{
    return m_layer ? m_layer->gamma() : 0.0f;
}

void QmlDynamicLayer::setGamma(float gamma)
{
    if (!m_layer || m_layer->gamma() == gamma)
        return;
    m_layer->setGamma(gamma);
    emit gammaChanged();
}

void QmlDynamicLayer::refresh()
{
    if (m_layer)
        m_layer->refresh();
}

#include "moc_QmlDynamicLayer.cpp"
