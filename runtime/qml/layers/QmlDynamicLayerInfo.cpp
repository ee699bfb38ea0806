#include "layers/QmlDynamicLayerInfo.h"

#include "layers/QmlDrawingInfo.h"
#include "values/QmlTimeOptions.h"

#include "core/TimeOptions.h"
#include "features/DrawingInfo.h"
#include "features/DynamicLayerInfo.h"
#include "features/LayerMapSource.h"

using VexaRuntimeQt::DrawingInfo;
using VexaRuntimeQt::DynamicLayerInfo;
using VexaRuntimeQt::LayerMapSource;
using VexaRuntimeQt::LayerSource;
using VexaRuntimeQt::TimeOptions;

QmlDynamicLayerInfo::QmlDynamicLayerInfo(QObject* parent)
    : QmlLayerInfo(new DynamicLayerInfo(nullptr), parent)
{ }

QmlDynamicLayerInfo::QmlDynamicLayerInfo(QObject* rtObject, QObject* parent)
    : QmlLayerInfo(rtObject, parent)
{ }

QmlDynamicLayerInfo::~QmlDynamicLayerInfo() = default;

DynamicLayerInfo* QmlDynamicLayerInfo::dynamicInfo() const
{
    return qobject_cast<DynamicLayerInfo*>(rtLayerInfo());
}

void QmlDynamicLayerInfo::emitChangeSignals()
{
    QmlLayerInfo::emitChangeSignals();
    emit timeOptionsChanged();
    emit drawingInfoChanged();
}

QmlTimeOptions* QmlDynamicLayerInfo::timeOptions() const
{
    DynamicLayerInfo* info = dynamicInfo();
    return info ? QmlObject::wrapperFor<QmlTimeOptions>(info->timeOptions(), nullptr) : nullptr;
}

void QmlDynamicLayerInfo::setTimeOptions(QmlTimeOptions* timeOptions)
{
    if (!timeOptions)
        warnNullValue("timeOptions");
    if (DynamicLayerInfo* info = dynamicInfo())
        info->setTimeOptions(timeOptions ? qobject_cast<TimeOptions*>(timeOptions->rtObject()) : nullptr);
    emit timeOptionsChanged();
}

QmlDrawingInfo* QmlDynamicLayerInfo::drawingInfo() const
{
    DynamicLayerInfo* info = dynamicInfo();
    return info ? QmlObject::wrapperFor<QmlDrawingInfo>(info->drawingInfo(), nullptr) : nullptr;
}

void QmlDynamicLayerInfo::setDrawingInfo(QmlDrawingInfo* drawingInfo)
{
    if (!drawingInfo)
        warnNullValue("drawingInfo");
    if (DynamicLayerInfo* info = dynamicInfo())
        info->setDrawingInfo(drawingInfo ? drawingInfo->rtDrawingInfo() : nullptr);
    emit drawingInfoChanged();
}

bool QmlDynamicLayerInfo::isVisible() const
{
    DynamicLayerInfo* info = dynamicInfo();
    return info && info->isVisible();
}

void QmlDynamicLayerInfo::setVisible(bool visible)
{
    DynamicLayerInfo* info = dynamicInfo();
    if (!info || info->isVisible() == visible)
        return;
    info->setVisible(visible);
    emit visibleChanged();
}

// The new source belongs to the public info; one an earlier reset gave it
// goes, so repeated resets hold one source, not one each.
void QmlDynamicLayerInfo::resetToDefault()
{
    DynamicLayerInfo* info = dynamicInfo();
    if (!info)
        return;
    LayerSource* previous = info->layerSource();
    info->setDrawingInfo(nullptr);
    info->setLayerSource(new LayerMapSource(info->layerId(), info));
    if (previous && previous->parent() == info)
        delete previous;
}

#include "moc_QmlDynamicLayerInfo.cpp"
