/*
 * Gives QML an interval of time backed by a runtime TimeExtent that is either owned or only
 * watched. All access goes through the guarded pointer m_extent, and each method checks it before
 * use, so a freed extent yields empty dates, false or null. Offsets never edit this interval but
 * produce new, owning wrappers.
 */
#include "values/QmlTimeExtent.h"

#include "geometry/QmlScriptOwned.h"

#include "core/TimeExtent.h"

using VexaRuntimeQt::TimeExtent;

QmlTimeExtent::QmlTimeExtent(QObject* parent)
    : QmlTimeExtent(new TimeExtent, parent, true)
{ }

// A null or an object of another type leaves m_extent null, and the wrapper then reads as empty
// and ignores writes.
QmlTimeExtent::QmlTimeExtent(QObject* rtObject, QObject* parent)
    : QmlObject(parent)
    , m_extent(qobject_cast<TimeExtent*>(rtObject))
{ }

// The unnamed bool only selects this overload. Without it a TimeExtent pointer would convert to
// QObject* and reach the watching constructor, leaving the new extent without an owner.
QmlTimeExtent::QmlTimeExtent(TimeExtent* owned, QObject* parent, bool)
    : QmlObject(parent)
    , m_extent(owned)
{
    // QPointer does not own its target; being a Qt child is what frees the extent along with this
    // wrapper.
    owned->setParent(this);
}

QmlTimeExtent::~QmlTimeExtent() = default;

QObject* QmlTimeExtent::rtObject()
{
    return m_extent;
}

const QObject* QmlTimeExtent::rtObject() const
{
    return m_extent;
}

QString QmlTimeExtent::toText() const
{
    return m_extent ? m_extent->toString() : QString();
}

QDateTime QmlTimeExtent::endDate() const
{
    return m_extent ? m_extent->endDate() : QDateTime();
}

void QmlTimeExtent::setEndDate(const QDateTime& end)
{
    // QDateTime compares moments, so the same instant written in another time zone is no change.
    if (!m_extent || end == m_extent->endDate())
        return;
    m_extent->setEndDate(end);
    emit endDateChanged();
}

QDateTime QmlTimeExtent::startDate() const
{
    return m_extent ? m_extent->startDate() : QDateTime();
}

void QmlTimeExtent::setStartDate(const QDateTime& start)
{
    if (!m_extent || start == m_extent->startDate())
        return;
    m_extent->setStartDate(start);
    emit startDateChanged();
}

bool QmlTimeExtent::intersects(const QDateTime& dateTime) const
{
    return m_extent && m_extent->intersects(dateTime);
}

bool QmlTimeExtent::intersects(QmlTimeExtent* timeExtent) const
{
    return m_extent && timeExtent && m_extent->intersects(timeExtent->timeExtent());
}

QmlTimeExtent* QmlTimeExtent::offset(int years, int months, int days) const
{
    // The number of arguments picks the meaning: offset(0, 1, 0) moves by one month, while
    // offset(1, 30, 0, 0) moves by an hour and a half.
    return offset(years, months, days, 0, 0, 0, 0);
}

QmlTimeExtent* QmlTimeExtent::offset(int hours, int minutes, int seconds, int milliseconds) const
{
    return offset(0, 0, 0, hours, minutes, seconds, milliseconds);
}

QmlTimeExtent* QmlTimeExtent::offset(
    int years, int months, int days, int hours, int minutes, int seconds, int milliseconds) const
{
    if (!m_extent)
        return nullptr;
    TimeExtent* moved = m_extent->offset(years, months, days, hours, minutes, seconds, milliseconds);
    // The moved extent becomes a child of the new wrapper, so both go when the script engine
    // collects it.
    return qmlScriptOwned(new QmlTimeExtent(moved, nullptr, true));
}
