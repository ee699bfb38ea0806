#include "layers/QmlLayerTimeOptions.h"

#include "values/QmlTimeOptions.h"

#include "core/TimeOptions.h"
#include "features/LayerTimeOptions.h"

using VexaRuntimeQt::LayerTimeOptions;
using VexaRuntimeQt::TimeOptions;

QmlLayerTimeOptions::QmlLayerTimeOptions(QObject* parent)
    : QmlLayerInfo(new LayerTimeOptions(nullptr), parent)
{ }

QmlLayerTimeOptions::QmlLayerTimeOptions(QObject* rtObject, QObject* parent)
    : QmlLayerInfo(rtObject, parent)
{ }

QmlLayerTimeOptions::~QmlLayerTimeOptions() = default;

LayerTimeOptions* QmlLayerTimeOptions::layerTimeOptions() const
{
    return qobject_cast<LayerTimeOptions*>(rtLayerInfo());
}

void QmlLayerTimeOptions::emitChangeSignals()
{
    QmlLayerInfo::emitChangeSignals();
    emit timeOptionsChanged();
}

QmlTimeOptions* QmlLayerTimeOptions::timeOptions() const
{
    LayerTimeOptions* options = layerTimeOptions();
    return options ? QmlObject::wrapperFor<QmlTimeOptions>(options->timeOptions(), nullptr) : nullptr;
}

void QmlLayerTimeOptions::setTimeOptions(QmlTimeOptions* timeOptions)
{
    if (!timeOptions)
        warnNullValue("timeOptions");
    if (LayerTimeOptions* options = layerTimeOptions())
        options->setTimeOptions(timeOptions ? qobject_cast<TimeOptions*>(timeOptions->rtObject()) : nullptr);
    emit timeOptionsChanged();
}

#include "moc_QmlLayerTimeOptions.cpp"
