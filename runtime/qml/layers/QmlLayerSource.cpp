#include "layers/QmlLayerSource.h"

#include "core/QmlJsonUtility.h"

using VexaRuntimeQt::LayerSource;

QmlLayerSource::QmlLayerSource(QObject* rtObject, QObject* parent)
    : QmlObject(parent)
    , m_source(qobject_cast<LayerSource*>(rtObject))
{ }

QmlLayerSource::QmlLayerSource(LayerSource* owned, QObject* parent)
    : QmlObject(parent)
    , m_source(owned)
{
    owned->setParent(this);
}

QmlLayerSource::~QmlLayerSource() = default;

QObject* QmlLayerSource::rtObject()
{
    return m_source;
}

const QObject* QmlLayerSource::rtObject() const
{
    return m_source;
}

QString QmlLayerSource::runtimeJsonText() const
{
    return m_source ? m_source->toJson() : QString();
}

void QmlLayerSource::setJson(const QVariantMap& json)
{
    if (m_source)
        m_source->fromJson(QmlJsonUtility::toJsonString(json));
}

QmlEnums::LayerSourceType QmlLayerSource::layerSourceType() const
{
    return static_cast<QmlEnums::LayerSourceType>(m_source ? m_source->layerSourceType() : 0);
}

#include "moc_QmlLayerSource.cpp"
