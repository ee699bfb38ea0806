#include "tasks/QmlGPDouble.h"

#include "tasks/GPDouble.h"

QmlGPDouble::QmlGPDouble(VexaRuntimeQt::GPDouble* rtParameter, QObject* parent)
    : QmlGPParameter(rtParameter, parent)
{
}

QmlGPDouble::~QmlGPDouble() = default;

VexaRuntimeQt::GPDouble* QmlGPDouble::typed() const
{
    return static_cast<VexaRuntimeQt::GPDouble*>(const_cast<QmlGPDouble*>(this)->rtParameter());
}

double QmlGPDouble::value() const
{
    const VexaRuntimeQt::GPDouble* parameter = typed();
    return parameter ? parameter->value() : 0.0;
}

void QmlGPDouble::setValue(double value)
{
    VexaRuntimeQt::GPDouble* parameter = typed();
    if (!parameter || !(value != parameter->value()))
        return;
    parameter->setValue(value);
    emit valueChanged();
}

void QmlGPDouble::emitChanged()
{
    QmlGPParameter::emitChanged();
    emit valueChanged();
}
