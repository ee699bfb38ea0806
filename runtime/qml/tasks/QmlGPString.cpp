#include "tasks/QmlGPString.h"

#include "tasks/GPString.h"

QmlGPString::QmlGPString(VexaRuntimeQt::GPString* rtParameter, QObject* parent)
    : QmlGPParameter(rtParameter, parent)
{
}

QmlGPString::~QmlGPString() = default;

VexaRuntimeQt::GPString* QmlGPString::typed() const
{
    return static_cast<VexaRuntimeQt::GPString*>(const_cast<QmlGPString*>(this)->rtParameter());
}

QString QmlGPString::value() const
{
    const VexaRuntimeQt::GPString* parameter = typed();
    return parameter ? parameter->value() : QString();
}

void QmlGPString::setValue(const QString& value)
{
    VexaRuntimeQt::GPString* parameter = typed();
    if (!parameter || value == parameter->value())
        return;
    parameter->setValue(value);
    emit valueChanged();
}

void QmlGPString::emitChanged()
{
    QmlGPParameter::emitChanged();
    emit valueChanged();
}
