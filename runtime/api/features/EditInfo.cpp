/*
 * Describes one edit by user, time and kind, and picks the coarseness with which its age should be
 * displayed. The data is fixed at construction or assignment, but the pattern is worked out
 * against the system clock at each call, so the same object can answer differently later.
 */
#include "features/EditInfo.h"

#include "features/Edit_info_impl.h"

#include <QDateTime>

namespace VexaRuntimeQt {

namespace {

constexpr qint64 edit_info_one_minute = 60000;
constexpr qint64 edit_info_one_hour = 3600000;
constexpr qint64 edit_info_one_day = 86400000;
constexpr qint64 edit_info_one_week = 604800000;

} // namespace

EditInfo::EditInfo()
    : m_impl(std::make_shared<Edit_info_impl>())
{ }

EditInfo::EditInfo(const QString& user, qint64 date, ActionType action)
    : m_impl(std::make_shared<Edit_info_impl>(Edit_info_impl { action, user, date }))
{ }

EditInfo::EditInfo(const EditInfo& other)
    : m_impl(std::make_shared<Edit_info_impl>(*other.m_impl))
{ }

EditInfo& EditInfo::operator=(const EditInfo& other)
{
    if (this != &other)
        m_impl = std::make_shared<Edit_info_impl>(*other.m_impl);
    return *this;
}

EditInfo::~EditInfo() = default;

ActionType EditInfo::action() const
{
    return m_impl->action;
}

QString EditInfo::userId() const
{
    return m_impl->user;
}

qint64 EditInfo::dateValue() const
{
    return m_impl->date;
}

DateDisplayPattern EditInfo::displayPattern() const
{
    const qint64 date = m_impl->date;
    // Date 0 is the default of the record, so it is caught before the arithmetic; otherwise it
    // would count as an edit in 1970 and give Full.
    if (date == 0)
        return DateDisplayPatternSeconds;
    // A date far in the past or future must not overflow the difference.
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    qint64 elapsed = 0;
    // The built-in reports overflow instead of running into undefined signed overflow. A date near
    // the lowest qint64 lies too far back for the difference to fit, and gives Full.
    if (__builtin_sub_overflow(now, date, &elapsed))
        return date > now ? DateDisplayPatternSeconds : DateDisplayPatternFull;
    // The limits are tested in ascending order and each excludes its upper bound: 59999 ms gives
    // Seconds, 60000 Minute, 120000 Minutes. A future date has a negative elapsed time and so ends
    // here too.
    if (elapsed < edit_info_one_minute)
        return DateDisplayPatternSeconds;
    if (elapsed < 2 * edit_info_one_minute)
        return DateDisplayPatternMinute;
    if (elapsed < edit_info_one_hour)
        return DateDisplayPatternMinutes;
    if (elapsed < 2 * edit_info_one_hour)
        return DateDisplayPatternHour;
    if (elapsed < edit_info_one_day)
        return DateDisplayPatternHours;
    if (elapsed < edit_info_one_week)
        return DateDisplayPatternWeekday;
    return DateDisplayPatternFull;
}

} // namespace VexaRuntimeQt
