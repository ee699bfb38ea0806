/*
 * Wraps an engine extent whose two ends are 64-bit milliseconds, converting to and from QDateTime
 * only at the public surface. Constructors from dates or from nothing all end in the one that
 * adopts an implementation. Copies and shifted extents work on the stored milliseconds and come
 * back as new objects, leaving the source unchanged.
 */
#include "core/TimeExtent.h"

#include "core/Time_extent_impl.h"
#include "core/time_instants.h"

namespace VexaRuntimeQt {

TimeExtent::TimeExtent(const QDateTime& start, const QDateTime& end, QObject* parent)
    : TimeExtent(new Time_extent_impl(start.toMSecsSinceEpoch(), end.toMSecsSinceEpoch()), parent)
{ }

TimeExtent::TimeExtent(const QDateTime& instant, QObject* parent)
    : TimeExtent(instant, instant, parent)
{ }

TimeExtent::TimeExtent(QObject* parent)
    : TimeExtent(new Time_extent_impl, parent)
{ }

TimeExtent::TimeExtent(Time_extent_impl* impl, QObject* parent)
    : Object(parent)
    , m_impl(impl)
{
    // The implementation was made without a parent; as a Qt child it is deleted together with this
    // object.
    m_impl->setParent(this);
}

TimeExtent::~TimeExtent() = default;

TimeExtent* TimeExtent::clone(QObject* parent) const
{
    // Copied as milliseconds, since startDate() and endDate() clamp: going through them would cut
    // an extent of all time short.
    const auto& extent = *m_impl->engine_extent();
    return new TimeExtent(new Time_extent_impl(extent.start, extent.end), parent);
}

QDateTime TimeExtent::startDate() const
{
    return date_time_of(m_impl->engine_extent()->start);
}

QDateTime TimeExtent::endDate() const
{
    return date_time_of(m_impl->engine_extent()->end);
}

void TimeExtent::setStartDate(const QDateTime& start)
{
    // Writes into the engine extent itself, so every holder of that shared pointer sees the new
    // start.
    m_impl->engine_extent()->start = start.toMSecsSinceEpoch();
}

void TimeExtent::setEndDate(const QDateTime& end)
{
    m_impl->engine_extent()->end = end.toMSecsSinceEpoch();
}

bool TimeExtent::intersects(const QDateTime& instant) const
{
    if (!instant.isValid())
        return false;
    // The instant is tested as an extent of zero length, so one that falls exactly on either end
    // intersects.
    const qint64 msecs = instant.toMSecsSinceEpoch();
    return m_impl->engine_extent()->intersects({ msecs, msecs });
}

bool TimeExtent::intersects(const TimeExtent* other) const
{
    return other && m_impl->engine_extent()->intersects(*other->m_impl->engine_extent());
}

TimeExtent* TimeExtent::offset(int years, int months, int days, QObject* parent) const
{
    // The number of integers picks the overload: offset(1, 0, 0) moves by one year, offset(1, 0,
    // 0, 0) by one hour.
    return offset(years, months, days, 0, 0, 0, 0, parent);
}

TimeExtent* TimeExtent::offset(int hours, int minutes, int seconds, int milliseconds, QObject* parent) const
{
    return offset(0, 0, 0, hours, minutes, seconds, milliseconds, parent);
}

TimeExtent* TimeExtent::offset(
    int years, int months, int days, int hours, int minutes, int seconds, int milliseconds, QObject* parent) const
{
    const auto& extent = *m_impl->engine_extent();
    // Both ends get the same calendar and clock shift, each computed from its own instant.
    const auto moved
        = [&](qint64 msecs) { return offset_msecs(msecs, years, months, days, hours, minutes, seconds, milliseconds); };
    return new TimeExtent(new Time_extent_impl(moved(extent.start), moved(extent.end)), parent);
}

QString TimeExtent::toString() const
{
    const auto& extent = *m_impl->engine_extent();
    // Ends 0 and 0 give "0"; ends 1000 and 2000 give "1000, 2000".
    if (extent.start == extent.end)
        return QString::number(extent.start);
    return QString::number(extent.start) + QLatin1String(", ") + QString::number(extent.end);
}

} // namespace VexaRuntimeQt
