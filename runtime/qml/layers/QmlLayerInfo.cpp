/*
 * Passes a sub-layer's id, source and filter between QML and a public info object held by a
 * guarded pointer. When that object is deleted elsewhere the pointer turns null, and getters then
 * return defaults such as -1 for the id.
 */
#include "layers/QmlLayerInfo.h"

#include "core/QmlJsonUtility.h"
#include "layers/QmlLayerSource.h"
#include "layers/QmlLayerSourceFactory.h"

using VexaRuntimeQt::LayerInfo;

// The argument's static type, LayerInfo*, selects the owning constructor rather than the QObject*
// one.
QmlLayerInfo::QmlLayerInfo(QObject* parent)
    : QmlLayerInfo(new LayerInfo(nullptr), parent)
{ }

QmlLayerInfo::QmlLayerInfo(QObject* rtObject, QObject* parent)
    : QmlObject(parent)
    , m_info(qobject_cast<LayerInfo*>(rtObject))
{ }

QmlLayerInfo::QmlLayerInfo(LayerInfo* owned, QObject* parent)
    : QmlObject(parent)
    , m_info(owned)
{
    // As a child the info is deleted together with this wrapper.
    owned->setParent(this);
}

QmlLayerInfo::~QmlLayerInfo() = default;

QObject* QmlLayerInfo::rtObject()
{
    return m_info;
}

const QObject* QmlLayerInfo::rtObject() const
{
    return m_info;
}

QString QmlLayerInfo::runtimeJsonText() const
{
    return m_info ? m_info->toJson() : QString();
}

void QmlLayerInfo::setJson(const QVariantMap& json)
{
    if (!m_info)
        return;
    m_info->fromJson(QmlJsonUtility::toJsonString(json));
    // All signals go out without comparing old and new values.
    emitChangeSignals();
}

void QmlLayerInfo::emitChangeSignals()
{
    emit layerIdChanged();
    emit layerSourceChanged();
    emit definitionExpressionChanged();
}

int QmlLayerInfo::layerId() const
{
    return m_info ? m_info->layerId() : -1;
}

void QmlLayerInfo::setLayerId(int layerId)
{
    // An unchanged id is neither written nor signalled.
    if (!m_info || m_info->layerId() == layerId)
        return;
    m_info->setLayerId(layerId);
    emit layerIdChanged();
}

QmlLayerSource* QmlLayerInfo::layerSource() const
{
    return m_info ? QmlLayerSourceFactory::create(m_info->layerSource(), nullptr) : nullptr;
}

void QmlLayerInfo::setLayerSource(QmlLayerSource* layerSource)
{
    if (!layerSource)
        warnNullValue("layerSource");
    // A null source is warned about and still written, which clears the old one.
    if (m_info)
        m_info->setLayerSource(layerSource ? layerSource->rtLayerSource() : nullptr);
    emit layerSourceChanged();
}

QString QmlLayerInfo::definitionExpression() const
{
    return m_info ? m_info->definitionExpression() : QString();
}

void QmlLayerInfo::setDefinitionExpression(const QString& expression)
{
    if (!m_info || m_info->definitionExpression() == expression)
        return;
    m_info->setDefinitionExpression(expression);
    emit definitionExpressionChanged();
}

#include "moc_QmlLayerInfo.cpp"
