/*
 * Forwards a few service-task properties to a public parameters object held by weak pointer. The
 * two constructors settle who owns that object; after that the accessors test the pointer first,
 * so a wrapper that outlives its object reads fallback values and skips writes. Facilities go
 * through the write-and-watch path of the base class, while direction and time are compared with
 * the current value before they are written. Signals are emitted through the derived type passed
 * as a template argument.
 */
#pragma once

#include "core/QmlJsonUtility.h"
#include "routing/QmlNAFeatures.h"
#include "routing/QmlNATaskParameters.h"

#include "routing/NAFeatures.h"
#include "routing/network_analysis_enumerations.h"

#include <QPointer>

// What the parameters of the network-analysis tasks on an online service
// share over their public `Parameters`: the JSON form, the facilities, the
// travel direction and the time of day. The setters write and signal only
// real changes.
//
// It has no meta-object of its own: each `Wrapper` declares its properties
// and signals itself, in the order it publishes them, and this base emits
// the wrapper's facilitiesChanged, travelDirectionChanged and
// timeOfDayChanged.
template <typename Wrapper, typename Parameters>
class QmlNAServiceTaskParameters : public QmlNATaskParameters
{
public:
    VexaRuntimeQt::NATaskParameters* naTaskParameters() override { return m_parameters; }
    const VexaRuntimeQt::NATaskParameters* naTaskParameters() const override { return m_parameters; }
    QObject* rtObject() override { return m_parameters; }
    const QObject* rtObject() const override { return m_parameters; }

    QVariantMap json() const override { return m_parameters ? m_parameters->json() : QVariantMap(); }
    void setJson(const QVariantMap& json) override;

    QmlNAFeatures* facilities() const;
    void setFacilities(QmlNAFeatures* value);
    QmlEnums::NATravelDirection travelDirection() const;
    void setTravelDirection(QmlEnums::NATravelDirection value);
    QString travelDirectionString() const;
    QString timeOfDay() const;
    void setTimeOfDay(const QString& value);

protected:
    // Owning new public parameters.
    explicit QmlNAServiceTaskParameters(QObject* parent)
        : QmlNATaskParameters(parent)
        , m_parameters(new Parameters(this))
    { }
    // Around public parameters (not owned).
    QmlNAServiceTaskParameters(Parameters* parameters, QObject* parent)
        : QmlNATaskParameters(parent)
        , m_parameters(parameters)
    { }

    // Reads null once the object is destroyed elsewhere, which matters for the constructor that
    // does not own it.
    QPointer<Parameters> m_parameters;

private:
    // Valid only when Wrapper derives from this class with itself as the first argument, and not
    // during construction or destruction, when the Wrapper part does not exist.
    Wrapper* wrapper() { return static_cast<Wrapper*>(this); }
};

template <typename Wrapper, typename Parameters>
void QmlNAServiceTaskParameters<Wrapper, Parameters>::setJson(const QVariantMap& json)
{
    if (m_parameters)
        m_parameters->setJson(QmlJsonUtility::toJsonString(json));
    // Virtual call: the base version announces only the shared properties, so a wrapper has to
    // override it to signal facilities, direction and time as well.
    emitAllChanged();
}

template <typename Wrapper, typename Parameters>
QmlNAFeatures* QmlNAServiceTaskParameters<Wrapper, Parameters>::facilities() const
{
    return QmlNAFeatures::wrap(m_parameters ? m_parameters->facilities() : nullptr);
}

template <typename Wrapper, typename Parameters>
void QmlNAServiceTaskParameters<Wrapper, Parameters>::setFacilities(QmlNAFeatures* value)
{
    if (!m_parameters)
        return;
    // No comparison is made here, so writing the same input again signals again. The first lambda
    // needs no null test: it runs now after the check above, and later only if direct() still
    // finds an object.
    writeFeatures(
        "facilities", featuresOf(value, "facilities"),
        [this](VexaRuntimeQt::NAFeatures* features) { m_parameters->setFacilities(features); },
        [this] { emit wrapper()->facilitiesChanged(); });
}

template <typename Wrapper, typename Parameters>
QmlEnums::NATravelDirection QmlNAServiceTaskParameters<Wrapper, Parameters>::travelDirection() const
{
    return static_cast<QmlEnums::NATravelDirection>(m_parameters ? int(m_parameters->travelDirection()) : 2);
}

template <typename Wrapper, typename Parameters>
void QmlNAServiceTaskParameters<Wrapper, Parameters>::setTravelDirection(QmlEnums::NATravelDirection value)
{
    if (!m_parameters || value == travelDirection())
        return;
    m_parameters->setTravelDirection(static_cast<VexaRuntimeQt::NATravelDirection>(value));
    emit wrapper()->travelDirectionChanged();
}

template <typename Wrapper, typename Parameters>
QString QmlNAServiceTaskParameters<Wrapper, Parameters>::travelDirectionString() const
{
    return VexaRuntimeQt::to_rest_string(
        static_cast<VexaRuntimeQt::NATravelDirection>(m_parameters ? int(m_parameters->travelDirection()) : 0));
}

template <typename Wrapper, typename Parameters>
QString QmlNAServiceTaskParameters<Wrapper, Parameters>::timeOfDay() const
{
    return QString::number(m_parameters ? m_parameters->timeOfDay() : 0);
}

template <typename Wrapper, typename Parameters>
void QmlNAServiceTaskParameters<Wrapper, Parameters>::setTimeOfDay(const QString& value)
{
    if (!m_parameters || value == timeOfDay())
        return;
    bool ok = false;
    // Text that is not a base 10 integer within qint64 gives 0: "90000" is written as 90000, while
    // "abc", "1.5" and "0x10" are written as 0.
    const qint64 time = value.toLongLong(&ok, 10);
    m_parameters->setTimeOfDay(ok ? time : 0);
    emit wrapper()->timeOfDayChanged();
}
