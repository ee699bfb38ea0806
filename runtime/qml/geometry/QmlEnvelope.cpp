/*
 * Exposes a runtime envelope to QML as bounds, derived values and chainable operations. Two states
 * are kept: m_envelope, which the getters read, and m_cache, the four bounds as last given.
 * Setters write the cache first and push its four values to the envelope, while operations change
 * the envelope first and then reload the cache through changed(). Code that alters the envelope
 * directly must reload the cache, or the next single-bound assignment would bring back old values.
 */
#include "geometry/QmlEnvelope.h"

#include "core/QmlBoundary.h"
#include "geometry/QmlPoint.h"
#include "geometry/QmlPolygon.h"
#include "geometry/QmlScriptOwned.h"

#include "geometry/Point.h"
#include "geometry/Polygon.h"

#include <cmath>
#include <limits>

using VexaRuntimeQt::Envelope;
using VexaRuntimeQt::Point;

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

} // namespace

// NaN marks a bound not given yet. Setting xMin to 0 on a new object passes 0 and three NaN values
// to setCoords(). NaN also differs from every number, so the first assignment of a bound is not
// skipped as unchanged.
QmlEnvelope::QmlEnvelope(QObject* parent)
    : QmlGeometry(parent)
    , m_cache { kNaN, kNaN, kNaN, kNaN }
{ }

QmlEnvelope::QmlEnvelope(const Envelope& envelope, QObject* parent)
    : QmlGeometry(parent)
    , m_envelope(envelope)
    , m_cache { kNaN, kNaN, kNaN, kNaN }
{
    // Replaces the NaN values, so a single setter has three real bounds to build on: for (0, 0,
    // 10, 10), setting xMax to 20 passes 0, 0, 20, 10.
    refreshCache();
}

QmlEnvelope::~QmlEnvelope() = default;

QString QmlEnvelope::toText() const
{
    // Up to 15 significant digits, as the default of six would shorten large projected
    // coordinates.
    return QStringLiteral("Envelope(%1, %2, %3, %4) WKID:%5")
        .arg(xMin(), 0, 'g', 15)
        .arg(yMin(), 0, 'g', 15)
        .arg(xMax(), 0, 'g', 15)
        .arg(yMax(), 0, 'g', 15)
        .arg(m_envelope.spatialReference().wkid());
}

void QmlEnvelope::geometryReplaced()
{
    refreshCache();
}

void QmlEnvelope::refreshCache()
{
    m_cache[XMin] = m_envelope.xMin();
    m_cache[YMin] = m_envelope.yMin();
    m_cache[XMax] = m_envelope.xMax();
    m_cache[YMax] = m_envelope.yMax();
}

void QmlEnvelope::applyCache()
{
    m_envelope.setCoords(m_cache[XMin], m_cache[YMin], m_cache[XMax], m_cache[YMax]);
}

void QmlEnvelope::changed()
{
    // Must precede the signals: a handler that sets one bound builds on the cache and would
    // otherwise restore the old other three.
    refreshCache();
    emit xMinChanged();
    emit xMaxChanged();
    emit yMinChanged();
    emit yMaxChanged();
    emit geometryChanged();
}

QmlEnvelope* QmlEnvelope::changedSelf()
{
    changed();
    return this;
}

double QmlEnvelope::xMin() const
{
    return m_envelope.xMin();
}

double QmlEnvelope::xMax() const
{
    return m_envelope.xMax();
}

double QmlEnvelope::yMin() const
{
    return m_envelope.yMin();
}

double QmlEnvelope::yMax() const
{
    return m_envelope.yMax();
}

void QmlEnvelope::setBound(Bound bound, double value)
{
    // Compared with the value last given, not with the envelope, which may not hold this bound
    // while others are still missing.
    if (value == m_cache[bound])
        return;
    m_cache[bound] = value;
    switch (bound) {
    case XMin:
        emit xMinChanged();
        break;
    case YMin:
        emit yMinChanged();
        break;
    case XMax:
        emit xMaxChanged();
        break;
    case YMax:
        emit yMaxChanged();
        break;
    }
    applyCache();
    emit geometryChanged();
}

void QmlEnvelope::setXMin(double value)
{
    setBound(XMin, value);
}

void QmlEnvelope::setXMax(double value)
{
    setBound(XMax, value);
}

void QmlEnvelope::setYMin(double value)
{
    setBound(YMin, value);
}

void QmlEnvelope::setYMax(double value)
{
    setBound(YMax, value);
}

double QmlEnvelope::width() const
{
    return m_envelope.width();
}

double QmlEnvelope::height() const
{
    return m_envelope.height();
}

QmlPoint* QmlEnvelope::center() const
{
    // Makes a new point per read, so changing it doesn't move the envelope.
    return newScriptOwnedPoint(m_envelope.center());
}

double QmlEnvelope::centerX() const
{
    return m_envelope.centerX();
}

double QmlEnvelope::centerY() const
{
    return m_envelope.centerY();
}

QmlPoint* QmlEnvelope::lowerLeft() const
{
    return newScriptOwnedPoint(m_envelope.lowerLeft());
}

QmlPoint* QmlEnvelope::upperLeft() const
{
    return newScriptOwnedPoint(m_envelope.upperLeft());
}

QmlPoint* QmlEnvelope::lowerRight() const
{
    return newScriptOwnedPoint(m_envelope.lowerRight());
}

QmlPoint* QmlEnvelope::upperRight() const
{
    return newScriptOwnedPoint(m_envelope.upperRight());
}

QSizeF QmlEnvelope::size() const
{
    return QSizeF(width(), height());
}

QRectF QmlEnvelope::rect() const
{
    // The y of this rectangle is the top edge, yMax, and the height runs down from it. QRectF's
    // own bottom(), y plus height, is therefore not yMin.
    return QRectF(xMin(), yMax(), width(), height());
}

void QmlEnvelope::setRect(const QRectF& rect)
{
    const QRectF current = this->rect();
    // The tolerance is relative, so differences from floating-point rounding count as no change;
    // one clearly different component is enough to go on.
    if (qFuzzyCompare(rect.x(), current.x()) && qFuzzyCompare(rect.y(), current.y())
        && qFuzzyCompare(rect.width(), current.width()) && qFuzzyCompare(rect.height(), current.height()))
        return;
    m_cache[XMin] = rect.x();
    m_cache[XMax] = rect.x() + rect.width();
    m_cache[YMax] = rect.y();
    // The reverse of rect(): x 10, y 50, width 20, height 30 gives xMin 10, xMax 30, yMax 50, yMin
    // 20.
    m_cache[YMin] = rect.y() - rect.height();
    applyCache();
    emit xMinChanged();
    emit xMaxChanged();
    emit yMinChanged();
    emit yMaxChanged();
    emit geometryChanged();
}

QmlEnvelope* QmlEnvelope::setCoords(double xMin, double yMin, double xMax, double yMax)
{
    m_cache[XMin] = xMin;
    m_cache[YMin] = yMin;
    m_cache[XMax] = xMax;
    m_cache[YMax] = yMax;
    // The four bounds reach the envelope together, so no intermediate rectangle arises. Unlike the
    // single setters, this signals even when the values are the same.
    applyCache();
    emit xMinChanged();
    emit xMaxChanged();
    emit yMinChanged();
    emit yMaxChanged();
    emit geometryChanged();
    return this;
}

QmlEnvelope* QmlEnvelope::normalize()
{
    m_envelope.normalize();
    return changedSelf();
}

QmlEnvelope* QmlEnvelope::inflate(double dx, double dy)
{
    m_envelope.inflate(dx, dy);
    return changedSelf();
}

QmlEnvelope* QmlEnvelope::offset(double dx, double dy)
{
    m_envelope.offset(dx, dy);
    return changedSelf();
}

// Closed ranges: envelopes that share only an edge or a corner meet.
bool QmlEnvelope::isIntersecting(QmlEnvelope* envelope) const
{
    // Null and empty are answered first, so the comparisons below see real bounds.
    if (!envelope || m_envelope.isEmpty() || envelope->m_envelope.isEmpty())
        return false;
    const Envelope& other = envelope->m_envelope;
    // With x ranges 0 to 10 and 10 to 20, 0 <= 20 and 10 <= 10 both hold, so they meet in x; y
    // must meet as well.
    return xMin() <= other.xMax() && other.xMin() <= xMax() && yMin() <= other.yMax() && other.yMin() <= yMax();
}

bool QmlEnvelope::intersect(QmlEnvelope* envelope)
{
    if (!envelope)
        return false;
    // Copied because a script may pass this same envelope, which the call would then change while
    // reading it.
    const Envelope other = envelope->m_envelope;
    const bool meets = m_envelope.intersect(other);
    // Signals go out whether or not the two met; the result alone tells the caller which it was.
    changed();
    return meets;
}

QmlEnvelope* QmlEnvelope::mergeEnvelope(QmlEnvelope* envelope)
{
    if (!envelope)
        return this;
    const Envelope other = envelope->m_envelope;
    m_envelope.mergeEnvelope(other);
    return changedSelf();
}

QmlEnvelope* QmlEnvelope::mergePoint(QmlPoint* point)
{
    // Null leaves the envelope as it is and sends no signals, yet still returns this object so a
    // chain of calls goes on.
    if (!point)
        return this;
    m_envelope.mergePoint(point->pointValue());
    return changedSelf();
}

QmlEnvelope* QmlEnvelope::centerAt(QmlPoint* center)
{
    if (!center)
        return this;
    m_envelope.centerAt(center->pointValue());
    return changedSelf();
}

QmlEnvelope* QmlEnvelope::centerAt(QmlPoint* center, double width, double height)
{
    if (!center)
        return this;
    m_envelope.centerAt(center->pointValue(), width, height);
    return changedSelf();
}

// The public envelope has four corners and none while empty; any other ask
// is answered null rather than with the engine's error.
QmlPoint* QmlEnvelope::queryCornerByVal(int index) const
{
    // The valid indexes are 0 to 3. An error that arises past this check is silenced by the guard.
    if (index < 0 || index > 3 || m_envelope.isEmpty())
        return nullptr;
    return QmlBoundary::guarded(
        this, Q_FUNC_INFO, [&] { return newScriptOwnedPoint(m_envelope.queryCornerByVal(index)); },
        QmlBoundary::Report::Silent);
}

QmlEnvelope* QmlEnvelope::scale(double scaleFactor)
{
    const Point centre = m_envelope.center();
    // The centre is taken beforehand and kept: a width of 10 scaled by 2 is set as 20 around the
    // same centre. The factor applies to lengths, so the area grows by its square.
    m_envelope.centerAt(centre, width() * scaleFactor, height() * scaleFactor);
    return changedSelf();
}

QmlPolygon* QmlEnvelope::toPolygon(bool reverse) const
{
    VexaRuntimeQt::Polygon polygon;
    // The polygon is a separate geometry built from the present bounds; later changes to the
    // envelope don't reach it.
    polygon.addEnvelope(m_envelope, reverse);
    return qmlScriptOwned(new QmlPolygon(polygon, nullptr));
}

#include "moc_QmlEnvelope.cpp"
