#include "tasks/QmlGPBoolean.h"

#include "tasks/GPBoolean.h"

QmlGPBoolean::QmlGPBoolean(VexaRuntimeQt::GPBoolean* rtParameter, QObject* parent)
    : QmlGPParameter(rtParameter, parent)
{
}

QmlGPBoolean::~QmlGPBoolean() = default;

VexaRuntimeQt::GPBoolean* QmlGPBoolean::typed() const
{
    return static_cast<VexaRuntimeQt::GPBoolean*>(const_cast<QmlGPBoolean*>(this)->rtParameter());
}

bool QmlGPBoolean::value() const
{
    const VexaRuntimeQt::GPBoolean* parameter = typed();
    return parameter ? parameter->value() : false;
}

void QmlGPBoolean::setValue(bool value)
{
    VexaRuntimeQt::GPBoolean* parameter = typed();
    if (!parameter || value == parameter->value())
        return;
    parameter->setValue(value);
    emit valueChanged();
}

void QmlGPBoolean::emitChanged()
{
    QmlGPParameter::emitChanged();
    emit valueChanged();
}
