/*
 * Reads and edits a multipoint held by value. Runtime calls are made directly, not through a guard
 * as in QmlMultiPath::edit, so indexes are tested before the runtime sees them. A failed test
 * skips the change but not the signal, so a handler of geometryChanged cannot take it as proof
 * that something changed.
 */
#include "geometry/QmlMultiPoint.h"

#include "geometry/QmlPoint.h"
#include "geometry/QmlScriptOwned.h"
#include "geometry/QmlVertexAttributes.h"

#include "geometry/Point.h"

using VexaRuntimeQt::MultiPoint;
using VexaRuntimeQt::Point;

QmlMultiPoint::QmlMultiPoint(QObject* parent)
    : QmlGeometry(parent)
{ }

QmlMultiPoint::QmlMultiPoint(const MultiPoint& multiPoint, QObject* parent)
    : QmlGeometry(parent)
    , m_multiPoint(multiPoint)
{ }

QmlMultiPoint::~QmlMultiPoint() = default;

// From the vertex attributes, not the points' z, which reads 0 without
// them.
bool QmlMultiPoint::hasZ() const
{
    return QmlVertexAttributes::hasZ(geometry());
}

bool QmlMultiPoint::hasM() const
{
    return QmlVertexAttributes::hasM(geometry());
}

int QmlMultiPoint::pointCount() const
{
    return m_multiPoint.pointCount();
}

bool QmlMultiPoint::isPointIndex(int index) const
{
    return index >= 0 && index < pointCount();
}

QmlPoint* QmlMultiPoint::point(int index) const
{
    // A bad index gives a wrapper round an empty point, not null.
    const Point point = isPointIndex(index) ? m_multiPoint.point(index) : Point();
    return qmlScriptOwned(new QmlPoint(point, nullptr));
}

void QmlMultiPoint::setPoint(int index, QmlPoint* point)
{
    if (!point)
        return;
    // An empty point is treated like a bad index: the stored point stays as it was.
    if (isPointIndex(index) && !point->pointValue().isEmpty())
        m_multiPoint.setPoint(index, point->pointValue());
    emit geometryChanged();
}

void QmlMultiPoint::setXY(int index, double x, double y)
{
    if (isPointIndex(index))
        m_multiPoint.setXY(index, x, y);
    emit geometryChanged();
}

void QmlMultiPoint::add(QmlPoint* point)
{
    if (!point)
        return;
    m_multiPoint.add(point->pointValue());
    emit geometryChanged();
}

void QmlMultiPoint::add(double x, double y)
{
    m_multiPoint.add(x, y);
    emit geometryChanged();
}

void QmlMultiPoint::add(double x, double y, double z)
{
    m_multiPoint.add(x, y, z);
    emit geometryChanged();
}

void QmlMultiPoint::addMultipoint(QmlMultiPoint* multiPoint, int fromPointIndex, int toPointIndex)
{
    if (!multiPoint)
        return;
    const int count = multiPoint->pointCount();
    // The end is exclusive and a negative one stands for the source's count: with 5 points, a
    // start of 2 and an end of -1 take points 2, 3 and 4.
    const int to = toPointIndex < 0 ? count : toPointIndex;
    // An empty range, such as 2 to 2, does not reach the runtime.
    if (fromPointIndex >= 0 && fromPointIndex <= count && to >= fromPointIndex && to <= count && to > fromPointIndex)
        m_multiPoint.addMultipoint(multiPoint->m_multiPoint, fromPointIndex, to);
    emit geometryChanged();
}

void QmlMultiPoint::insertPoint(int beforePointIndex, QmlPoint* point)
{
    if (!point)
        return;
    // The index must name an existing point, so pointCount() itself is refused, and on an empty
    // multipoint so is 0; add is the way to append.
    if (isPointIndex(beforePointIndex) && !point->pointValue().isEmpty())
        m_multiPoint.insertPoint(beforePointIndex, point->pointValue());
    emit geometryChanged();
}

void QmlMultiPoint::removePoint(int pointIndex)
{
    if (isPointIndex(pointIndex))
        m_multiPoint.removePoint(pointIndex);
    emit geometryChanged();
}

#include "moc_QmlMultiPoint.cpp"
