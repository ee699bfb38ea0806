#include "routing/QmlLocatorFindParameters.h"

#include "geometry/QmlEnvelope.h"
#include "geometry/QmlPoint.h"
#include "geometry/QmlScriptOwned.h"
#include "geometry/QmlSpatialReference.h"

using VexaRuntimeQt::Envelope;
using VexaRuntimeQt::Point;
using VexaRuntimeQt::SpatialReference;

QmlLocatorFindParameters::QmlLocatorFindParameters(QObject* parent)
    : QmlObject(parent)
{ }

QmlLocatorFindParameters::~QmlLocatorFindParameters() = default;

QString QmlLocatorFindParameters::toText() const
{
    return m_parameters.toString();
}

QVariantMap QmlLocatorFindParameters::json() const
{
    return m_parameters.toParameterMap();
}

double QmlLocatorFindParameters::distance() const
{
    return m_parameters.distance();
}

void QmlLocatorFindParameters::setDistance(double distance)
{
    if (!(distance != m_parameters.distance()))
        return;
    m_parameters.setDistance(distance);
    emit distanceChanged();
}

QmlSpatialReference* QmlLocatorFindParameters::outSR() const
{
    return qmlScriptOwned(new QmlSpatialReference(m_parameters.outSR(), nullptr));
}

void QmlLocatorFindParameters::setOutSR(QmlSpatialReference* outSR)
{
    if (!outSR)
        warnNullValue("outSR");
    m_parameters.setOutSR(outSR ? outSR->spatialReference() : SpatialReference());
    emit outSRChanged();
}

QmlPoint* QmlLocatorFindParameters::location() const
{
    return qmlScriptOwned(new QmlPoint(m_parameters.location(), nullptr));
}

// Null clears the location, as null clears outSR: the find then goes
// without one rather than with a stale point.
void QmlLocatorFindParameters::setLocation(QmlPoint* location)
{
    if (!location)
        warnNullValue("location");
    m_parameters.setLocation(location ? location->pointValue() : Point());
    emit locationChanged();
}

int QmlLocatorFindParameters::maxLocations() const
{
    return m_parameters.maxLocations();
}

void QmlLocatorFindParameters::setMaxLocations(int maxLocations)
{
    if (maxLocations == m_parameters.maxLocations())
        return;
    m_parameters.setMaxLocations(maxLocations);
    emit maxLocationsChanged();
}

QStringList QmlLocatorFindParameters::outFields() const
{
    return m_parameters.outFields();
}

void QmlLocatorFindParameters::setOutFields(const QStringList& outFields)
{
    if (outFields == m_parameters.outFields())
        return;
    m_parameters.setOutFields(outFields);
    emit outFieldsChanged();
}

QmlEnvelope* QmlLocatorFindParameters::searchExtent() const
{
    return qmlScriptOwned(new QmlEnvelope(m_parameters.searchExtent(), nullptr));
}

void QmlLocatorFindParameters::setSearchExtent(QmlEnvelope* searchExtent)
{
    if (!searchExtent)
        warnNullValue("searchExtent");
    m_parameters.setSearchExtent(searchExtent ? searchExtent->envelope() : Envelope());
    emit searchExtentChanged();
}

QString QmlLocatorFindParameters::sourceCountry() const
{
    return m_parameters.sourceCountry();
}

void QmlLocatorFindParameters::setSourceCountry(const QString& sourceCountry)
{
    if (sourceCountry == m_parameters.sourceCountry())
        return;
    m_parameters.setSourceCountry(sourceCountry);
    emit sourceCountryChanged();
}

QString QmlLocatorFindParameters::text() const
{
    return m_parameters.text();
}

void QmlLocatorFindParameters::setText(const QString& text)
{
    if (text == m_parameters.text())
        return;
    m_parameters.setText(text);
    emit textChanged();
}

#include "moc_QmlLocatorFindParameters.cpp"
