#include "layers/QmlDrawingInfo.h"

#include "core/QmlJsonUtility.h"
#include "layers/QmlLabelingInfo.h"
#include "symbology/QmlRenderer.h"
#include "symbology/QmlRendererFactory.h"

using VexaRuntimeQt::DrawingInfo;
using VexaRuntimeQt::LabelingInfo;

QmlDrawingInfo::QmlDrawingInfo(QObject* parent)
    : QmlObject(parent)
    , m_info(new DrawingInfo(this))
{ }

QmlDrawingInfo::QmlDrawingInfo(QObject* rtObject, QObject* parent)
    : QmlObject(parent)
    , m_info(qobject_cast<DrawingInfo*>(rtObject))
{ }

QmlDrawingInfo::~QmlDrawingInfo() = default;

QObject* QmlDrawingInfo::rtObject()
{
    return m_info;
}

const QObject* QmlDrawingInfo::rtObject() const
{
    return m_info;
}

QString QmlDrawingInfo::runtimeJsonText() const
{
    return m_info ? m_info->toJson() : QString();
}

// The public reader replaces the label classes: the cache goes with them.
void QmlDrawingInfo::setJson(const QVariantMap& json)
{
    if (!m_info)
        return;
    m_info->fromJson(QmlJsonUtility::toJsonString(json));
    m_labeling.clear();
    emit rendererChanged();
    emit scaleSymbolsChanged();
    emit showLabelsChanged();
    emit opacityChanged();
    emit labelingInfoChanged();
}

QmlRenderer* QmlDrawingInfo::renderer() const
{
    return m_info ? QmlRendererFactory::create(m_info->renderer(), nullptr) : nullptr;
}

void QmlDrawingInfo::setRenderer(QmlRenderer* renderer)
{
    if (!renderer)
        warnNullValue("renderer");
    if (m_info)
        m_info->setRenderer(renderer ? renderer->rtRenderer() : nullptr);
    emit rendererChanged();
}

bool QmlDrawingInfo::scaleSymbols() const
{
    return m_info && m_info->scaleSymbols();
}

void QmlDrawingInfo::setScaleSymbols(bool scale)
{
    if (!m_info || m_info->scaleSymbols() == scale)
        return;
    m_info->setScaleSymbols(scale);
    emit scaleSymbolsChanged();
}

bool QmlDrawingInfo::showLabels() const
{
    return m_info && m_info->showLabels();
}

void QmlDrawingInfo::setShowLabels(bool show)
{
    if (!m_info || m_info->showLabels() == show)
        return;
    m_info->setShowLabels(show);
    emit showLabelsChanged();
}

double QmlDrawingInfo::opacity() const
{
    return m_info ? double(m_info->opacity()) : 0.0;
}

void QmlDrawingInfo::setOpacity(double opacity)
{
    if (!m_info || m_info->opacity() == float(opacity))
        return;
    m_info->setOpacity(float(opacity));
    emit opacityChanged();
}

QQmlListProperty<QmlLabelingInfo> QmlDrawingInfo::labelingInfo()
{
    return QQmlListProperty<QmlLabelingInfo>(this, this, &QmlDrawingInfo::labelingCount, &QmlDrawingInfo::labelingAt);
}

void QmlDrawingInfo::fillLabeling()
{
    if (!m_labeling.isEmpty() || !m_info)
        return;
    for (LabelingInfo* info : m_info->labelingInfo())
        m_labeling.append(info);
}

int QmlDrawingInfo::labelingCount(QQmlListProperty<QmlLabelingInfo>* list)
{
    auto* self = static_cast<QmlDrawingInfo*>(list->data);
    self->fillLabeling();
    return self->m_labeling.size();
}

QmlLabelingInfo* QmlDrawingInfo::labelingAt(QQmlListProperty<QmlLabelingInfo>* list, int index)
{
    auto* self = static_cast<QmlDrawingInfo*>(list->data);
    self->fillLabeling();
    if (index < 0 || index >= self->m_labeling.size())
        return nullptr;
    return QmlObject::wrapperFor<QmlLabelingInfo>(self->m_labeling.at(index), nullptr);
}

#include "moc_QmlDrawingInfo.cpp"
