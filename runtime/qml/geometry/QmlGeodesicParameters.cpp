/*
 * Reads and writes the shared geodesic properties on a value that lives in the subclass and is
 * reached through the virtual fields(). The number and type setters compare, store and then
 * signal, so a handler already reads the new value; the centre and unit setters skip the
 * comparison. A subclass constructor has to call setDefaults(), because fields() cannot be used
 * while this base is still being built.
 */
#include "geometry/QmlGeodesicParameters.h"

#include "geometry/QmlLinearUnit.h"
#include "geometry/QmlPoint.h"
#include "geometry/QmlScriptOwned.h"

#include "core/LinearUnit.h"

#include <limits>

QmlGeodesicParameters::QmlGeodesicParameters(QObject* parent)
    : QmlObject(parent)
{ }

QmlGeodesicParameters::~QmlGeodesicParameters() = default;

void QmlGeodesicParameters::setDefaults()
{
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    // Writing to the value itself instead of through the setters sends no change signals. The
    // centre is not touched and stays as the value was constructed.
    VexaRuntimeQt::GeodesicParameters& parameters = fields();
    parameters.setSemiAxis1Length(nan);
    parameters.setSemiAxis2Length(nan);
    parameters.setAxisDirection(nan);
    parameters.setMaxSegmentLength(nan);
    parameters.setGeometryType(QmlEnums::GeometryTypePolygon);
    const VexaRuntimeQt::LinearUnit metres(QmlEnums::LinearUnitCodeMeter);
    parameters.setUnit(&metres);
}

QmlPoint* QmlGeodesicParameters::center() const
{
    return qmlScriptOwned(new QmlPoint(fields().center(), nullptr));
}

void QmlGeodesicParameters::setCenter(QmlPoint* center)
{
    // Null is accepted: after the warning a default-constructed Point is stored and the signal
    // still follows.
    if (!center)
        warnNullValue("center");
    fields().setCenter(center ? center->pointValue() : VexaRuntimeQt::Point());
    emit centerChanged();
}

double QmlGeodesicParameters::semiAxis1Length() const
{
    return fields().semiAxis1Length();
}

void QmlGeodesicParameters::setSemiAxis1Length(double semiAxis1Length)
{
    // From the NaN start, setting 100 compares unequal, so it is stored and signalled; setting 100
    // again returns here.
    if (semiAxis1Length == fields().semiAxis1Length())
        return;
    fields().setSemiAxis1Length(semiAxis1Length);
    emit semiAxis1LengthChanged();
}

double QmlGeodesicParameters::semiAxis2Length() const
{
    return fields().semiAxis2Length();
}

void QmlGeodesicParameters::setSemiAxis2Length(double semiAxis2Length)
{
    if (semiAxis2Length == fields().semiAxis2Length())
        return;
    fields().setSemiAxis2Length(semiAxis2Length);
    emit semiAxis2LengthChanged();
}

double QmlGeodesicParameters::axisDirection() const
{
    return fields().axisDirection();
}

void QmlGeodesicParameters::setAxisDirection(double axisDirection)
{
    if (axisDirection == fields().axisDirection())
        return;
    fields().setAxisDirection(axisDirection);
    emit axisDirectionChanged();
}

double QmlGeodesicParameters::maxSegmentLength() const
{
    return fields().maxSegmentLength();
}

void QmlGeodesicParameters::setMaxSegmentLength(double maxSegmentLength)
{
    if (maxSegmentLength == fields().maxSegmentLength())
        return;
    fields().setMaxSegmentLength(maxSegmentLength);
    emit maxSegmentLengthChanged();
}

QmlEnums::GeometryType QmlGeodesicParameters::geometryType() const
{
    // The cast relies on both enums giving a type the same number.
    return static_cast<QmlEnums::GeometryType>(fields().geometryType());
}

void QmlGeodesicParameters::setGeometryType(QmlEnums::GeometryType geometryType)
{
    if (geometryType == this->geometryType())
        return;
    fields().setGeometryType(geometryType);
    emit geometryTypeChanged();
}

// A linear unit whatever the kind of the one kept.
QmlLinearUnit* QmlGeodesicParameters::unit() const
{
    const VexaRuntimeQt::Unit* kept = fields().unit();
    // Only the WKID is carried over to the new wrapper.
    return kept ? qmlScriptOwned(new QmlLinearUnit(kept->wkid(), nullptr)) : nullptr;
}

void QmlGeodesicParameters::setUnit(QmlLinearUnit* unit)
{
    if (!unit)
        warnNullValue("unit");
    // A null unit is passed on as null, after the warning.
    fields().setUnit(unit ? unit->unit() : nullptr);
    emit unitChanged();
}

#include "moc_QmlGeodesicParameters.cpp"
