#pragma once

#include "tasks/QmlGPParameter.h"

// A geoprocessing parameter kind with one value of its own: QML reads and
// writes it as `Shown` on the kind's public `Parameter` (default `Shown`
// once that is gone). A `Wrapper` whose public value differs from what it
// shows converts with its own static shown() and stored(). A write of the
// value the parameter already shows changes nothing; values are compared
// with !=, so a NaN always counts as a change.
//
// It has no meta-object of its own: each `Wrapper` declares its value
// property and valueChanged, which this base emits.
template <typename Wrapper, typename Parameter, typename Shown>
class QmlGPValueParameter : public QmlGPParameter
{
public:
    Shown value() const
    {
        const Parameter* parameter = typed();
        return parameter ? Wrapper::shown(parameter->value()) : Shown();
    }
    void setValue(const Shown& value);

protected:
    QmlGPValueParameter(Parameter* rtParameter, QObject* parent)
        : QmlGPParameter(rtParameter, parent)
    { }

    static Shown shown(const Shown& value) { return value; }
    static Shown stored(const Shown& value) { return value; }

    void emitChanged() override
    {
        QmlGPParameter::emitChanged();
        emit static_cast<Wrapper*>(this)->valueChanged();
    }

private:
    Parameter* typed() const { return static_cast<Parameter*>(const_cast<QmlGPValueParameter*>(this)->rtParameter()); }
};

template <typename Wrapper, typename Parameter, typename Shown>
void QmlGPValueParameter<Wrapper, Parameter, Shown>::setValue(const Shown& value)
{
    Parameter* parameter = typed();
    if (!parameter || !(value != Wrapper::shown(parameter->value())))
        return;
    parameter->setValue(Wrapper::stored(value));
    emit static_cast<Wrapper*>(this)->valueChanged();
}
