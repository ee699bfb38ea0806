/*
 * Implements what segments have in common on top of the segment() that a subclass supplies. Point
 * reads hand out new script-owned points, so changing such a point does not move the segment until
 * it is assigned back. The setters treat a null or empty point differently: the start goes to NaN,
 * while the end stays where it was.
 */
#include "geometry/QmlSegment.h"

#include "geometry/QmlPoint.h"
#include "geometry/QmlScriptOwned.h"
#include "geometry/QmlVertexAttributes.h"

#include "geometry/Point.h"

#include <limits>

using VexaRuntimeQt::Point;

namespace {

// A null or empty point puts the start at NaN.
Point startOf(const QmlPoint* point)
{
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    if (!point || point->pointValue().isEmpty())
        return Point(nan, nan);
    return point->pointValue();
}

} // namespace

QmlSegment::QmlSegment(QObject* parent)
    : QmlGeometry(parent)
{ }

QmlSegment::~QmlSegment() = default;

// From the vertex attributes: a two-dimensional segment has no Z even
// though its z reads 0.
bool QmlSegment::hasZ() const
{
    return QmlVertexAttributes::hasZ(geometry());
}

bool QmlSegment::hasM() const
{
    return QmlVertexAttributes::hasM(geometry());
}

QmlPoint* QmlSegment::startXY() const
{
    return newScriptOwnedPoint(segment().startXY());
}

void QmlSegment::setStartXY(QmlPoint* point)
{
    // Null is warned about but still carried out: startOf turns it into (NaN, NaN), and the signal
    // follows.
    if (!point)
        warnNullValue("startXY");
    segment().setStartXY(startOf(point));
    emit startXYChanged();
}

QmlPoint* QmlSegment::startXYZ() const
{
    return newScriptOwnedPoint(segment().startXYZ());
}

void QmlSegment::setStartXYZ(QmlPoint* point)
{
    if (!point)
        warnNullValue("startXYZ");
    // For a null or empty point startOf gives x and y only, so no z is passed on.
    segment().setStartXYZ(startOf(point));
    emit startXYZChanged();
}

double QmlSegment::startX() const
{
    return segment().startX();
}

double QmlSegment::startY() const
{
    return segment().startY();
}

QmlPoint* QmlSegment::endXY() const
{
    return newScriptOwnedPoint(segment().endXY());
}

// An empty point, and so null, leaves the end as it is.
void QmlSegment::setEndXY(QmlPoint* point)
{
    if (!point)
        warnNullValue("endXY");
    else
        segment().setEndXY(point->pointValue());
    // Sent for null too, so a handler cannot take this signal as proof that the end moved.
    emit endXYChanged();
}

double QmlSegment::endX() const
{
    return segment().endX();
}

double QmlSegment::endY() const
{
    return segment().endY();
}

QmlPoint* QmlSegment::queryStart() const
{
    return newScriptOwnedPoint(segment().queryStart());
}

QmlPoint* QmlSegment::queryEnd() const
{
    return newScriptOwnedPoint(segment().queryEnd());
}

#include "moc_QmlSegment.cpp"
