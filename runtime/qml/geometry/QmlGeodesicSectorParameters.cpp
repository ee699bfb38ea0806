#include "geometry/QmlGeodesicSectorParameters.h"

#include "geometry/QmlLinearUnit.h"
#include "geometry/QmlPoint.h"
#include "geometry/QmlScriptOwned.h"

#include "core/LinearUnit.h"

#include <limits>

namespace {
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
}

QmlGeodesicSectorParameters::QmlGeodesicSectorParameters(QObject* parent)
    : QmlObject(parent)
{
    m_parameters.setSemiAxis1Length(kNaN);
    m_parameters.setSemiAxis2Length(kNaN);
    m_parameters.setAxisDirection(kNaN);
    m_parameters.setStartDirection(kNaN);
    m_parameters.setSectorAngle(kNaN);
    m_parameters.setMaxSegmentLength(kNaN);
    m_parameters.setGeometryType(QmlEnums::GeometryTypePolygon);
    const VexaRuntimeQt::LinearUnit metres(QmlEnums::LinearUnitCodeMeter);
    m_parameters.setUnit(&metres);
}

QmlGeodesicSectorParameters::QmlGeodesicSectorParameters(
    const VexaRuntimeQt::GeodesicSectorParameters& parameters, QObject* parent)
    : QmlObject(parent)
    , m_parameters(parameters)
{ }

QmlGeodesicSectorParameters::~QmlGeodesicSectorParameters() = default;

QmlPoint* QmlGeodesicSectorParameters::center() const
{
    return qmlScriptOwned(new QmlPoint(m_parameters.center(), nullptr));
}

void QmlGeodesicSectorParameters::setCenter(QmlPoint* center)
{
    if (!center)
        warnNullValue("center");
    m_parameters.setCenter(center ? center->pointValue() : VexaRuntimeQt::Point());
    emit centerChanged();
}

double QmlGeodesicSectorParameters::semiAxis1Length() const
{
    return m_parameters.semiAxis1Length();
}

void QmlGeodesicSectorParameters::setSemiAxis1Length(double semiAxis1Length)
{
    if (semiAxis1Length == m_parameters.semiAxis1Length())
        return;
    m_parameters.setSemiAxis1Length(semiAxis1Length);
    emit semiAxis1LengthChanged();
}

double QmlGeodesicSectorParameters::semiAxis2Length() const
{
    return m_parameters.semiAxis2Length();
}

void QmlGeodesicSectorParameters::setSemiAxis2Length(double semiAxis2Length)
{
    if (semiAxis2Length == m_parameters.semiAxis2Length())
        return;
    m_parameters.setSemiAxis2Length(semiAxis2Length);
    emit semiAxis2LengthChanged();
}

double QmlGeodesicSectorParameters::axisDirection() const
{
    return m_parameters.axisDirection();
}

void QmlGeodesicSectorParameters::setAxisDirection(double axisDirection)
{
    if (axisDirection == m_parameters.axisDirection())
        return;
    m_parameters.setAxisDirection(axisDirection);
    emit axisDirectionChanged();
}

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

double QmlGeodesicSectorParameters::maxSegmentLength() const
{
    return m_parameters.maxSegmentLength();
}

void QmlGeodesicSectorParameters::setMaxSegmentLength(double maxSegmentLength)
{
    if (maxSegmentLength == m_parameters.maxSegmentLength())
        return;
    m_parameters.setMaxSegmentLength(maxSegmentLength);
    emit maxSegmentLengthChanged();
}

QmlEnums::GeometryType QmlGeodesicSectorParameters::geometryType() const
{
    return static_cast<QmlEnums::GeometryType>(m_parameters.geometryType());
}

void QmlGeodesicSectorParameters::setGeometryType(QmlEnums::GeometryType geometryType)
{
    if (geometryType == this->geometryType())
        return;
    m_parameters.setGeometryType(geometryType);
    emit geometryTypeChanged();
}

// A linear unit whatever the kind of the one kept.
QmlLinearUnit* QmlGeodesicSectorParameters::unit() const
{
    const VexaRuntimeQt::Unit* kept = m_parameters.unit();
    return kept ? qmlScriptOwned(new QmlLinearUnit(kept->wkid(), nullptr)) : nullptr;
}

void QmlGeodesicSectorParameters::setUnit(QmlLinearUnit* unit)
{
    if (!unit)
        warnNullValue("unit");
    m_parameters.setUnit(unit ? unit->unit() : nullptr);
    emit unitChanged();
}

#include "moc_QmlGeodesicSectorParameters.cpp"
