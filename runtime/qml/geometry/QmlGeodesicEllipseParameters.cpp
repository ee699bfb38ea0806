#include "geometry/QmlGeodesicEllipseParameters.h"

#include "geometry/QmlLinearUnit.h"
#include "geometry/QmlPoint.h"
#include "geometry/QmlScriptOwned.h"

#include "core/LinearUnit.h"

#include <limits>

namespace {
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
}

QmlGeodesicEllipseParameters::QmlGeodesicEllipseParameters(QObject* parent)
    : QmlObject(parent)
{
    m_parameters.setSemiAxis1Length(kNaN);
    m_parameters.setSemiAxis2Length(kNaN);
    m_parameters.setAxisDirection(kNaN);
    m_parameters.setMaxSegmentLength(kNaN);
    m_parameters.setGeometryType(QmlEnums::GeometryTypePolygon);
    const VexaRuntimeQt::LinearUnit metres(QmlEnums::LinearUnitCodeMeter);
    m_parameters.setUnit(&metres);
}

QmlGeodesicEllipseParameters::QmlGeodesicEllipseParameters(
    const VexaRuntimeQt::GeodesicEllipseParameters& parameters, QObject* parent)
    : QmlObject(parent)
    , m_parameters(parameters)
{ }

QmlGeodesicEllipseParameters::~QmlGeodesicEllipseParameters() = default;

QmlPoint* QmlGeodesicEllipseParameters::center() const
{
    return qmlScriptOwned(new QmlPoint(m_parameters.center(), nullptr));
}

void QmlGeodesicEllipseParameters::setCenter(QmlPoint* center)
{
    if (!center)
        warnNullValue("center");
    m_parameters.setCenter(center ? center->pointValue() : VexaRuntimeQt::Point());
    emit centerChanged();
}

double QmlGeodesicEllipseParameters::semiAxis1Length() const
{
    return m_parameters.semiAxis1Length();
}

void QmlGeodesicEllipseParameters::setSemiAxis1Length(double semiAxis1Length)
{
    if (semiAxis1Length == m_parameters.semiAxis1Length())
        return;
    m_parameters.setSemiAxis1Length(semiAxis1Length);
    emit semiAxis1LengthChanged();
}

double QmlGeodesicEllipseParameters::semiAxis2Length() const
{
    return m_parameters.semiAxis2Length();
}

void QmlGeodesicEllipseParameters::setSemiAxis2Length(double semiAxis2Length)
{
    if (semiAxis2Length == m_parameters.semiAxis2Length())
        return;
    m_parameters.setSemiAxis2Length(semiAxis2Length);
    emit semiAxis2LengthChanged();
}

double QmlGeodesicEllipseParameters::axisDirection() const
{
    return m_parameters.axisDirection();
}

void QmlGeodesicEllipseParameters::setAxisDirection(double axisDirection)
{
    if (axisDirection == m_parameters.axisDirection())
        return;
    m_parameters.setAxisDirection(axisDirection);
    emit axisDirectionChanged();
}

double QmlGeodesicEllipseParameters::maxSegmentLength() const
{
    return m_parameters.maxSegmentLength();
}

void QmlGeodesicEllipseParameters::setMaxSegmentLength(double maxSegmentLength)
{
    if (maxSegmentLength == m_parameters.maxSegmentLength())
        return;
    m_parameters.setMaxSegmentLength(maxSegmentLength);
    emit maxSegmentLengthChanged();
}

QmlEnums::GeometryType QmlGeodesicEllipseParameters::geometryType() const
{
    return static_cast<QmlEnums::GeometryType>(m_parameters.geometryType());
}

void QmlGeodesicEllipseParameters::setGeometryType(QmlEnums::GeometryType geometryType)
{
    if (geometryType == this->geometryType())
        return;
    m_parameters.setGeometryType(geometryType);
    emit geometryTypeChanged();
}

// A linear unit whatever the kind of the one kept.
QmlLinearUnit* QmlGeodesicEllipseParameters::unit() const
{
    const VexaRuntimeQt::Unit* kept = m_parameters.unit();
    return kept ? qmlScriptOwned(new QmlLinearUnit(kept->wkid(), nullptr)) : nullptr;
}

void QmlGeodesicEllipseParameters::setUnit(QmlLinearUnit* unit)
{
    if (!unit)
        warnNullValue("unit");
    m_parameters.setUnit(unit ? unit->unit() : nullptr);
    emit unitChanged();
}

#include "moc_QmlGeodesicEllipseParameters.cpp"
