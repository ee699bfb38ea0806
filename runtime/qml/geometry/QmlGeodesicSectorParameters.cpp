/*
 * Adds the start direction and sector angle to the shared geodesic properties, with all of them
 * kept in one sector value. The shared setters reach that value through fields(), while the two
 * setters here write to m_parameters directly. A wrapper made from an existing value takes it as
 * it is, with no defaults applied.
 */
#include "geometry/QmlGeodesicSectorParameters.h"

#include <limits>

QmlGeodesicSectorParameters::QmlGeodesicSectorParameters(QObject* parent)
    : QmlGeodesicParameters(parent)
{
    setDefaults();
    // setDefaults() works on the base parameter type, so the sector's own two numbers need their
    // NaN here.
    m_parameters.setStartDirection(std::numeric_limits<double>::quiet_NaN());
    m_parameters.setSectorAngle(std::numeric_limits<double>::quiet_NaN());
}

QmlGeodesicSectorParameters::QmlGeodesicSectorParameters(
    const VexaRuntimeQt::GeodesicSectorParameters& parameters, QObject* parent)
    : QmlGeodesicParameters(parent)
    , m_parameters(parameters)
{ }

QmlGeodesicSectorParameters::~QmlGeodesicSectorParameters() = default;

double QmlGeodesicSectorParameters::startDirection() const
{
    return m_parameters.startDirection();
}

void QmlGeodesicSectorParameters::setStartDirection(double startDirection)
{
    if (startDirection == m_parameters.startDirection())
        return;
    m_parameters.setStartDirection(startDirection);
    emit startDirectionChanged();
}

double QmlGeodesicSectorParameters::sectorAngle() const
{
    return m_parameters.sectorAngle();
}

void QmlGeodesicSectorParameters::setSectorAngle(double sectorAngle)
{
    if (sectorAngle == m_parameters.sectorAngle())
        return;
    m_parameters.setSectorAngle(sectorAngle);
    emit sectorAngleChanged();
}

#include "moc_QmlGeodesicSectorParameters.cpp"
