/*
 * Keeps a runtime point and offers its coordinates singly, as Qt points and vectors, and as
 * notation strings. The single setters compare first and signal just a change, while the group
 * setters write and signal regardless; the Qt value setters go through the group ones. Projection
 * and the geodesic methods need spatial references and return new script-owned objects. In the
 * other direction, rtPoint turns whatever a script passed into a runtime point.
 */
#include "geometry/QmlPoint.h"

#include "geometry/QmlGeodesicDistanceResult.h"
#include "geometry/QmlGeometryFactory.h"
#include "geometry/QmlLinearUnit.h"
#include "geometry/QmlScriptOwned.h"
#include "geometry/QmlSpatialReference.h"
#include "geometry/QmlUnit.h"

#include "core/Unit.h"
#include "geometry/CoordinateConversion.h"
#include "geometry/GeometryEngine.h"

#include <QJSValue>

using VexaRuntimeQt::CoordinateConversion;
using VexaRuntimeQt::GeometryEngine;
using VexaRuntimeQt::Point;
using VexaRuntimeQt::SpatialReference;

QmlPoint::QmlPoint(QObject* parent)
    : QmlGeometry(parent)
{ }

QmlPoint::QmlPoint(const Point& point, QObject* parent)
    : QmlGeometry(parent)
    , m_point(point)
{ }

QmlPoint::~QmlPoint() = default;

bool QmlPoint::hasZ() const
{
    return m_point.hasZ();
}

bool QmlPoint::hasM() const
{
    return m_point.hasM();
}

// The prefix tells z from m when just one is there: PointZ(1, 2, 3) against PointM(1, 2, 3).
// Coordinates get 6 significant digits, so 1234567.8 is written as 1.23457e+06; the text is for
// reading, not for restoring the point.
QString QmlPoint::toText() const
{
    const int wkid = m_point.spatialReference().wkid();
    // These locals hide the methods of the same name, which is why the calls below are written
    // this->z() and this->m().
    const bool z = hasZ();
    const bool m = hasM();
    if (z && m)
        return QStringLiteral("Point(%1, %2, %3, %4) WKID:%5")
            .arg(x(), 0, 'g', 6)
            .arg(y(), 0, 'g', 6)
            .arg(this->z(), 0, 'g', 6)
            .arg(this->m(), 0, 'g', 6)
            .arg(wkid);
    if (z)
        return QStringLiteral("PointZ(%1, %2, %3) WKID:%4")
            .arg(x(), 0, 'g', 6)
            .arg(y(), 0, 'g', 6)
            .arg(this->z(), 0, 'g', 6)
            .arg(wkid);
    if (m)
        return QStringLiteral("PointM(%1, %2, %3) WKID:%4")
            .arg(x(), 0, 'g', 6)
            .arg(y(), 0, 'g', 6)
            .arg(this->m(), 0, 'g', 6)
            .arg(wkid);
    return QStringLiteral("Point(%1, %2) WKID:%3").arg(x(), 0, 'g', 6).arg(y(), 0, 'g', 6).arg(wkid);
}

double QmlPoint::x() const
{
    return m_point.x();
}

double QmlPoint::y() const
{
    return m_point.y();
}

double QmlPoint::z() const
{
    return m_point.z();
}

double QmlPoint::m() const
{
    return m_point.m();
}

void QmlPoint::setX(double x)
{
    // Keeps a binding that writes the same value back from signalling again. NaN is unequal to
    // itself, so writing NaN over NaN still signals.
    if (x == m_point.x())
        return;
    m_point.setX(x);
    emit xChanged();
    emit geometryChanged();
}

void QmlPoint::setY(double y)
{
    if (y == m_point.y())
        return;
    m_point.setY(y);
    emit yChanged();
    emit geometryChanged();
}

void QmlPoint::setZ(double z)
{
    if (z == m_point.z())
        return;
    m_point.setZ(z);
    emit zChanged();
    // Writing z can give the point a z it lacked, so hasZ is announced too, without testing
    // whether it really changed. setM does the same for hasM.
    emit hasZChanged();
    emit geometryChanged();
}

void QmlPoint::setM(double m)
{
    if (m == m_point.m())
        return;
    m_point.setM(m);
    emit mChanged();
    emit hasMChanged();
    emit geometryChanged();
}

QPointF QmlPoint::qpoint() const
{
    return { x(), y() };
}

void QmlPoint::setQPoint(const QPointF& point)
{
    // Through setXY, so that one geometryChanged goes out; setX followed by setY could send two.
    setXY(point.x(), point.y());
}

QVector2D QmlPoint::vector2D() const
{
    // The vector types hold floats, so large coordinates lose digits: 16777217 comes out as
    // 16777216. Reading a vector and setting it back can therefore move the point.
    return QVector2D(float(x()), float(y()));
}

void QmlPoint::setVector2D(const QVector2D& vector)
{
    setXY(double(vector.x()), double(vector.y()));
}

QVector3D QmlPoint::vector3D() const
{
    return QVector3D(float(x()), float(y()), float(z()));
}

void QmlPoint::setVector3D(const QVector3D& vector)
{
    setXYZ(double(vector.x()), double(vector.y()), double(vector.z()));
}

QVector4D QmlPoint::vector4D() const
{
    return QVector4D(float(x()), float(y()), float(z()), float(m()));
}

void QmlPoint::setVector4D(const QVector4D& vector)
{
    // The vector's w carries m.
    setXYZM(double(vector.x()), double(vector.y()), double(vector.z()), double(vector.w()));
}

void QmlPoint::setXY(double x, double y)
{
    // Both values are written before the first signal, so a handler of xChanged does not see the
    // new x beside the old y.
    m_point.setXY(x, y);
    emit xChanged();
    emit yChanged();
    emit geometryChanged();
}

void QmlPoint::setXYZ(double x, double y, double z)
{
    m_point.setXYZ(x, y, z);
    emit xChanged();
    emit yChanged();
    emit zChanged();
    emit hasZChanged();
    emit geometryChanged();
}

void QmlPoint::setXYZM(double x, double y, double z, double m)
{
    m_point.setXYZ(x, y, z);
    // Set before any signal goes out, so handlers see all four new values.
    m_point.setM(m);
    emit xChanged();
    emit yChanged();
    emit zChanged();
    emit mChanged();
    emit hasZChanged();
    emit hasMChanged();
    emit geometryChanged();
}

QmlPoint* QmlPoint::project(QmlSpatialReference* spatialReference)
{
    // The point's own reference gives its coordinates their meaning and the argument is the
    // target, so both are needed. Besides returning null, this raises a parameter error, which
    // QmlGeometryEngine::project does not do for a null reference.
    if (!spatialReference || m_point.spatialReference().isEmpty()) {
        raiseError(QmlEnums::CategoryParameter, QStringLiteral("Spatial reference cannot be empty"));
        return nullptr;
    }
    const VexaRuntimeQt::Geometry projected = GeometryEngine::project(m_point, spatialReference->spatialReference());
    // The engine returns a plain Geometry. A result that is not a point is replaced by an empty
    // one, so past the check above the script gets a wrapper and not null.
    const Point point = projected.geometryType() == VexaRuntimeQt::GeometryTypePoint ? Point(projected) : Point();
    return qmlScriptOwned(new QmlPoint(point, nullptr));
}

QmlGeodesicDistanceResult* QmlPoint::geodesicDistance(QmlPoint* point, QmlUnit* unit)
{
    if (!point)
        return nullptr;
    const SpatialReference otherReference = point->m_point.spatialReference();
    if (!checkSpatialReferences(otherReference, QStringLiteral("geodesicDistance")))
        return nullptr;
    // Without a unit argument, the unit comes from the other point's reference, not from this
    // point's.
    const VexaRuntimeQt::Unit* used = unit ? unit->unit() : otherReference.unit();
    return qmlScriptOwned(new QmlGeodesicDistanceResult(
        GeometryEngine::geodesicDistanceBetweenPoints(m_point, point->m_point, used), nullptr));
}

QmlGeometry* QmlPoint::geodesicMove(double distance, double degrees, QmlLinearUnit* unit)
{
    const SpatialReference reference = m_point.spatialReference();
    if (!checkSpatialReferences(reference, QStringLiteral("geodesicMove")))
        return nullptr;
    // With no second point involved, the fallback is the unit of this point's own reference.
    const VexaRuntimeQt::Unit* used = unit ? unit->unit() : reference.unit();
    // The engine moves lists of points, so this point goes in as a list of one and the first
    // result is used; an empty list gives null.
    const QList<Point> moved = GeometryEngine::geodesicMovePoints({ m_point }, distance, degrees, used);
    if (moved.isEmpty())
        return nullptr;
    return QmlGeometryFactory::create(moved.first(), nullptr);
}

QString QmlPoint::toDecimalDegrees(int numberOfDigits) const
{
    // This and the other notation methods hand their options to the runtime as they are: digit
    // counts are not checked for range here.
    return CoordinateConversion::toDecimalDegrees(m_point, numberOfDigits);
}

QString QmlPoint::toDegreesDecimalMinutes(int numberOfDigits) const
{
    return CoordinateConversion::toDegreesDecimalMinutes(m_point, numberOfDigits);
}

QString QmlPoint::toDegreesMinutesSeconds(int numberOfDigits) const
{
    return CoordinateConversion::toDegreesMinutesSeconds(m_point, numberOfDigits);
}

QString QmlPoint::toGars() const
{
    return CoordinateConversion::toGars(m_point);
}

QString QmlPoint::toGeoref(int numberOfDigits, bool roundToNearestWholeNumber) const
{
    return CoordinateConversion::toGeoref(m_point, numberOfDigits, roundToNearestWholeNumber);
}

QString QmlPoint::toMgrs(QmlEnums::MgrsConversionMode conversionMode, int numberOfDigits,
    bool roundToNearestWholeNumber, bool addSpaces) const
{
    // The cast needs the script and runtime enums to number the modes alike. Engine flag values do
    // not belong here; QmlGeometryEngine::intToMgrsConversionMode translates those first.
    return CoordinateConversion::toMgrs(m_point, static_cast<VexaRuntimeQt::MgrsConversionMode>(int(conversionMode)),
        numberOfDigits, roundToNearestWholeNumber, addSpaces);
}

QString QmlPoint::toUsng(int numberOfDigits, bool roundToNearestWholeNumber, bool addSpaces) const
{
    return CoordinateConversion::toUsng(m_point, numberOfDigits, roundToNearestWholeNumber, addSpaces);
}

QString QmlPoint::toUtm(QmlEnums::UtmConversionMode conversionMode, bool addSpaces) const
{
    return CoordinateConversion::toUtm(
        m_point, static_cast<VexaRuntimeQt::UtmConversionMode>(int(conversionMode)), addSpaces);
}

// Accepts a point wrapper or a map that describes a point, either of them possibly inside a
// QJSValue. Other input gives an empty Point and no error, so a caller that needs a real point has
// to test for that.
Point QmlPoint::rtPoint(const QVariant& value)
{
    QVariant plain = value;
    // Unwrapped first, because the tests below look at the type of the inner value.
    if (plain.userType() == qMetaTypeId<QJSValue>())
        plain = plain.value<QJSValue>().toVariant();
    // Matches a pointer to any QObject class; qobject_cast then answers null for other classes and
    // for a null pointer. Such values end as an empty point here and are not tried as maps.
    if (QMetaType::typeFlags(plain.userType()) & QMetaType::PointerToQObject) {
        if (const auto* wrapper = qobject_cast<const QmlPoint*>(plain.value<QObject*>()))
            return wrapper->m_point;
        return Point();
    }
    if (!plain.canConvert<QVariantMap>())
        return Point();
    const VexaRuntimeQt::Geometry geometry = QmlGeometry::rtGeometry(plain);
    // A map may describe another kind of geometry, such as a polygon; it is not converted but
    // gives an empty point.
    return geometry.geometryType() == VexaRuntimeQt::GeometryTypePoint ? Point(geometry) : Point();
}

// Lets other wrappers, such as QmlMultiPath in its point readers, return a vertex without
// repeating the ownership step. An empty point is wrapped like any other.
QmlPoint* newScriptOwnedPoint(const VexaRuntimeQt::Point& point)
{
    return qmlScriptOwned(new QmlPoint(point, nullptr));
}

#include "moc_QmlPoint.cpp"
