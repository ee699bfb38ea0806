#include "tasks/QmlGPLong.h"

#include "tasks/GPLong.h"

QmlGPLong::QmlGPLong(VexaRuntimeQt::GPLong* rtParameter, QObject* parent)
    : QmlGPParameter(rtParameter, parent)
{
}

QmlGPLong::~QmlGPLong() = default;

VexaRuntimeQt::GPLong* QmlGPLong::typed() const
{
    return static_cast<VexaRuntimeQt::GPLong*>(const_cast<QmlGPLong*>(this)->rtParameter());
}

QString QmlGPLong::value() const
{
    const VexaRuntimeQt::GPLong* parameter = typed();
    return parameter ? QString::number(parameter->value(), 10) : QString();
}

void QmlGPLong::setValue(const QString& value)
{
    VexaRuntimeQt::GPLong* parameter = typed();
    if (!parameter || value == QString::number(parameter->value(), 10))
        return;
    parameter->setValue(value.toLongLong(nullptr, 10));
    emit valueChanged();
}

void QmlGPLong::emitChanged()
{
    QmlGPParameter::emitChanged();
    emit valueChanged();
}
