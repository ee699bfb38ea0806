/*
 * Exposes the closest-facility solve parameters to QML as properties over one public parameters
 * object, which may be absent. Getters then return fixed fallbacks, and setters return without
 * writing or signalling. Simple setters compare with their getter, write, then emit, so a handler
 * sees the new value. Enumerations cross between the QML and public types by number, and read-only
 * string forms give the public type's REST text. Incidents take a separate path through the base's
 * feature helpers.
 */
#include "routing/QmlClosestFacilityTaskParameters.h"

#include "routing/QmlNAFeatures.h"

#include "core/VexaUnit.h"
#include "routing/ClosestFacilityTaskParameters.h"
#include "routing/NAFeatures.h"
#include "routing/network_analysis_enumerations.h"

#include <limits>

using VexaRuntimeQt::ClosestFacilityTaskParameters;

QmlClosestFacilityTaskParameters::QmlClosestFacilityTaskParameters(QObject* parent)
    : QmlNAServiceTaskParameters(parent)
{ }

// Wraps the given parameters; null is accepted, as the accessors here test for it.
QmlClosestFacilityTaskParameters::QmlClosestFacilityTaskParameters(
    ClosestFacilityTaskParameters* parameters, QObject* parent)
    : QmlNAServiceTaskParameters(parameters, parent)
{ }

QmlClosestFacilityTaskParameters::~QmlClosestFacilityTaskParameters() = default;

// Signals the base's properties first, then those of this class, without checking which ones
// differ. A property added here needs its signal added to this list, or its bindings go stale when
// everything is replaced at once.
void QmlClosestFacilityTaskParameters::emitAllChanged()
{
    QmlNATaskParameters::emitAllChanged();
    emit facilitiesChanged();
    emit incidentsChanged();
    emit returnDirectionsChanged();
    emit directionsLanguageChanged();
    emit directionsOutputTypeChanged();
    emit directionsStyleNameChanged();
    emit directionsLengthUnitChanged();
    emit directionsTimeAttributeNameChanged();
    emit returnCFRoutesChanged();
    emit returnFacilitiesChanged();
    emit returnIncidentsChanged();
    emit defaultCutoffChanged();
    emit defaultTargetFacilityCountChanged();
    emit travelDirectionChanged();
    emit timeOfDayChanged();
    emit timeOfDayUsageChanged();
}

QmlNAFeatures* QmlClosestFacilityTaskParameters::incidents() const
{
    // Wraps on each read, passing null on when there are no parameters.
    return QmlNAFeatures::wrap(m_parameters ? m_parameters->incidents() : nullptr);
}

void QmlClosestFacilityTaskParameters::setIncidents(QmlNAFeatures* value)
{
    if (!m_parameters)
        return;
    // Hands the base the property name, the unwrapped features and two callbacks, one to write and
    // one to signal. Unlike the simple setters, there is no comparison with the current incidents
    // here.
    writeFeatures(
        "incidents", featuresOf(value, "incidents"),
        [this](VexaRuntimeQt::NAFeatures* features) { m_parameters->setIncidents(features); },
        [this] { emit incidentsChanged(); });
}

bool QmlClosestFacilityTaskParameters::returnDirections() const
{
    return m_parameters ? m_parameters->returnDirections() : false;
}

void QmlClosestFacilityTaskParameters::setReturnDirections(bool value)
{
    // The null test has to come first. The getter hides missing parameters behind its fallback, so
    // without the test a write of true would differ from false and go on to dereference null.
    if (!m_parameters || value == returnDirections())
        return;
    m_parameters->setReturnDirections(value);
    emit returnDirectionsChanged();
}

QString QmlClosestFacilityTaskParameters::directionsLanguage() const
{
    return m_parameters ? m_parameters->directionsLanguage() : QString();
}

void QmlClosestFacilityTaskParameters::setDirectionsLanguage(const QString& value)
{
    if (!m_parameters || value == directionsLanguage())
        return;
    m_parameters->setDirectionsLanguage(value);
    emit directionsLanguageChanged();
}

QmlEnums::DirectionsOutputType QmlClosestFacilityTaskParameters::directionsOutputType() const
{
    // The cast keeps the number: a public 2 becomes the QML enumerator with value 2. The two
    // enumerations must therefore stay numbered alike. Without parameters the number is 3.
    return static_cast<QmlEnums::DirectionsOutputType>(m_parameters ? int(m_parameters->directionsOutputType()) : 3);
}

void QmlClosestFacilityTaskParameters::setDirectionsOutputType(QmlEnums::DirectionsOutputType value)
{
    if (!m_parameters || value == directionsOutputType())
        return;
    // Casts the number back unchecked, so a value outside the enumeration is passed on as it is.
    m_parameters->setDirectionsOutputType(static_cast<VexaRuntimeQt::DirectionsOutputType>(value));
    emit directionsOutputTypeChanged();
}

QString QmlClosestFacilityTaskParameters::directionsOutputTypeString() const
{
    // Reads the public object directly rather than through the getter, and its fallback differs:
    // without parameters it converts 0, where directionsOutputType returns 3.
    return VexaRuntimeQt::to_rest_string(
        static_cast<VexaRuntimeQt::DirectionsOutputType>(m_parameters ? int(m_parameters->directionsOutputType()) : 0));
}

QString QmlClosestFacilityTaskParameters::directionsStyleName() const
{
    return m_parameters ? m_parameters->directionsStyleName() : QString();
}

void QmlClosestFacilityTaskParameters::setDirectionsStyleName(const QString& value)
{
    if (!m_parameters || value == directionsStyleName())
        return;
    m_parameters->setDirectionsStyleName(value);
    emit directionsStyleNameChanged();
}

QmlEnums::DirectionsLengthUnit QmlClosestFacilityTaskParameters::directionsLengthUnit() const
{
    // Fallback 6 applies only without parameters; otherwise the public number is carried over.
    return static_cast<QmlEnums::DirectionsLengthUnit>(m_parameters ? int(m_parameters->directionsLengthUnit()) : 6);
}

void QmlClosestFacilityTaskParameters::setDirectionsLengthUnit(QmlEnums::DirectionsLengthUnit value)
{
    // Compares as QML enumerators, which works because the getter has already cast the public
    // value.
    if (!m_parameters || value == directionsLengthUnit())
        return;
    m_parameters->setDirectionsLengthUnit(static_cast<VexaRuntimeQt::DirectionsLengthUnit>(value));
    emit directionsLengthUnitChanged();
}

QString QmlClosestFacilityTaskParameters::directionsLengthUnitString() const
{
    // Falls back to 0, not to the getter's 6, so do not derive one from the other when no
    // parameters are held.
    return VexaRuntimeQt::to_rest_string(
        static_cast<VexaRuntimeQt::DirectionsLengthUnit>(m_parameters ? int(m_parameters->directionsLengthUnit()) : 0));
}

QString QmlClosestFacilityTaskParameters::directionsTimeAttributeName() const
{
    return m_parameters ? m_parameters->directionsTimeAttributeName() : QString();
}

void QmlClosestFacilityTaskParameters::setDirectionsTimeAttributeName(const QString& value)
{
    if (!m_parameters || value == directionsTimeAttributeName())
        return;
    m_parameters->setDirectionsTimeAttributeName(value);
    emit directionsTimeAttributeNameChanged();
}

bool QmlClosestFacilityTaskParameters::returnCFRoutes() const
{
    return m_parameters ? m_parameters->returnCFRoutes() : false;
}

void QmlClosestFacilityTaskParameters::setReturnCFRoutes(bool value)
{
    if (!m_parameters || value == returnCFRoutes())
        return;
    m_parameters->setReturnCFRoutes(value);
    emit returnCFRoutesChanged();
}

bool QmlClosestFacilityTaskParameters::returnFacilities() const
{
    return m_parameters ? m_parameters->returnFacilities() : false;
}

void QmlClosestFacilityTaskParameters::setReturnFacilities(bool value)
{
    if (!m_parameters || value == returnFacilities())
        return;
    m_parameters->setReturnFacilities(value);
    emit returnFacilitiesChanged();
}

bool QmlClosestFacilityTaskParameters::returnIncidents() const
{
    return m_parameters ? m_parameters->returnIncidents() : false;
}

void QmlClosestFacilityTaskParameters::setReturnIncidents(bool value)
{
    if (!m_parameters || value == returnIncidents())
        return;
    m_parameters->setReturnIncidents(value);
    emit returnIncidentsChanged();
}

double QmlClosestFacilityTaskParameters::defaultCutoff() const
{
    // NaN stands for no parameters. It compares unequal to everything, itself included, so test it
    // with isNaN rather than ==.
    return m_parameters ? m_parameters->defaultCutoff() : std::numeric_limits<double>::quiet_NaN();
}

void QmlClosestFacilityTaskParameters::setDefaultCutoff(double value)
{
    // Plain equality: a NaN held or written is always a change.
    if (!m_parameters || value == defaultCutoff())
        return;
    // Writing 5 over 5 stops at the check above, whereas writing NaN over NaN comes through to
    // here and signals again.
    m_parameters->setDefaultCutoff(value);
    emit defaultCutoffChanged();
}

int QmlClosestFacilityTaskParameters::defaultTargetFacilityCount() const
{
    // The smallest int marks missing parameters, so 0 read here is a count that the public object
    // really holds.
    return m_parameters ? m_parameters->defaultTargetFacilityCount() : std::numeric_limits<int>::min();
}

void QmlClosestFacilityTaskParameters::setDefaultTargetFacilityCount(int value)
{
    if (!m_parameters || value == defaultTargetFacilityCount())
        return;
    m_parameters->setDefaultTargetFacilityCount(value);
    emit defaultTargetFacilityCountChanged();
}

QmlEnums::NATimeOfDayUsage QmlClosestFacilityTaskParameters::timeOfDayUsage() const
{
    // Same numeric cast as the other enumerations, with 3 when no parameters are held.
    return static_cast<QmlEnums::NATimeOfDayUsage>(m_parameters ? int(m_parameters->timeOfDayUsage()) : 3);
}

void QmlClosestFacilityTaskParameters::setTimeOfDayUsage(QmlEnums::NATimeOfDayUsage value)
{
    // With parameters present, a write equal to the current usage is dropped, so assigning it
    // repeatedly signals once.
    if (!m_parameters || value == timeOfDayUsage())
        return;
    m_parameters->setTimeOfDayUsage(static_cast<VexaRuntimeQt::NATimeOfDayUsage>(value));
    emit timeOfDayUsageChanged();
}

QString QmlClosestFacilityTaskParameters::timeOfDayUsageString() const
{
    // The inner int conversion gives both branches of the conditional one type before the cast
    // back; without parameters the text is that of value 0.
    return VexaRuntimeQt::to_rest_string(
        static_cast<VexaRuntimeQt::NATimeOfDayUsage>(m_parameters ? int(m_parameters->timeOfDayUsage()) : 0));
}
