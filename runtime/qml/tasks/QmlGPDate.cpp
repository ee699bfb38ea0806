#include "tasks/QmlGPDate.h"

#include "tasks/GPDate.h"

QmlGPDate::QmlGPDate(VexaRuntimeQt::GPDate* rtParameter, QObject* parent)
    : QmlGPParameter(rtParameter, parent)
{
}

QmlGPDate::~QmlGPDate() = default;

VexaRuntimeQt::GPDate* QmlGPDate::typed() const
{
    return static_cast<VexaRuntimeQt::GPDate*>(const_cast<QmlGPDate*>(this)->rtParameter());
}

QDateTime QmlGPDate::value() const
{
    const VexaRuntimeQt::GPDate* parameter = typed();
    return parameter ? parameter->value() : QDateTime();
}

void QmlGPDate::setValue(const QDateTime& value)
{
    VexaRuntimeQt::GPDate* parameter = typed();
    if (!parameter || value == parameter->value())
        return;
    parameter->setValue(value);
    emit valueChanged();
}

void QmlGPDate::emitChanged()
{
    QmlGPParameter::emitChanged();
    emit valueChanged();
}
