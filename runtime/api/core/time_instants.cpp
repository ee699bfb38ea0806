#include "core/time_instants.h"

#include <algorithm>
#include <limits>

namespace VexaRuntimeQt {

namespace {

constexpr qint64 unbounded_start = std::numeric_limits<qint64>::min();
constexpr qint64 unbounded_end = std::numeric_limits<qint64>::max();

int earliest_year()
{
    return int(QDateTime::YearRange::First) + 1;
}

int latest_year()
{
    return int(QDateTime::YearRange::Last) - 1;
}

qint64 floor_divide(qint64 value, qint64 divisor)
{
    const qint64 quotient = value / divisor;
    return (value % divisor != 0 && value < 0) ? quotient - 1 : quotient;
}

qint64 saturating_add(qint64 a, qint64 b)
{
    qint64 sum = 0;
    if (__builtin_add_overflow(a, b, &sum))
        return b > 0 ? unbounded_end : unbounded_start;
    return sum;
}

// The date `months` months on, with the day clamped to the target month, as
// QDate::addMonths and addYears count (there is no year 0); computed here
// because Qt's own loop runs once a year and its sums overflow. An invalid
// date when the target year lies outside QDateTime's range.
QDate months_later(const QDate& date, qint64 months)
{
    // Astronomical years count a year 0, where the calendar goes from -1 to 1.
    const qint64 year = date.year() > 0 ? date.year() : date.year() + 1;
    const qint64 total = year * 12 + (date.month() - 1) + months;
    const qint64 target_year = floor_divide(total, 12);
    const int month = int(total - target_year * 12) + 1;
    const qint64 calendar_year = target_year > 0 ? target_year : target_year - 1;
    if (calendar_year < earliest_year() || calendar_year > latest_year())
        return QDate();
    const int year_value = int(calendar_year);
    const int day = std::min(date.day(), QDate(year_value, month, 1).daysInMonth());
    return QDate(year_value, month, day);
}

// The instant's date-time moved to `target`, keeping its time of day (as
// QDateTime's own date steps do); false when the date is out of range.
bool move_to_date(QDateTime& when, const QDate& target)
{
    if (!target.isValid())
        return false;
    when = when.addDays(when.date().daysTo(target));
    return true;
}

} // namespace

qint64 earliest_date_time_msecs()
{
    static const qint64 msecs = QDateTime(QDate(earliest_year(), 1, 1), QTime(0, 0), Qt::UTC).toMSecsSinceEpoch();
    return msecs;
}

qint64 latest_date_time_msecs()
{
    static const qint64 msecs
        = QDateTime(QDate(latest_year(), 12, 31), QTime(23, 59, 59, 999), Qt::UTC).toMSecsSinceEpoch();
    return msecs;
}

QDateTime date_time_of(qint64 msecs)
{
    return QDateTime::fromMSecsSinceEpoch(std::clamp(msecs, earliest_date_time_msecs(), latest_date_time_msecs()));
}

qint64 offset_msecs(
    qint64 msecs, int years, int months, int days, int hours, int minutes, int seconds, int milliseconds)
{
    if (msecs == unbounded_start || msecs == unbounded_end)
        return msecs;
    QDateTime when = date_time_of(msecs);
    const auto saturated = [](qint64 step) { return step > 0 ? unbounded_end : unbounded_start; };
    if (years != 0 && !move_to_date(when, months_later(when.date(), qint64(years) * 12)))
        return saturated(years);
    if (months != 0 && !move_to_date(when, months_later(when.date(), months)))
        return saturated(months);
    if (days != 0) {
        const qint64 target = when.date().toJulianDay() + days;
        const bool inside = target >= QDate(earliest_year(), 1, 1).toJulianDay()
            && target <= QDate(latest_year(), 12, 31).toJulianDay();
        if (!inside || !move_to_date(when, QDate::fromJulianDay(target)))
            return saturated(days);
    }
    // At most about 7.7e15 each: the sum of the four cannot overflow.
    const qint64 time = qint64(hours) * 3600000 + qint64(minutes) * 60000 + qint64(seconds) * 1000 + milliseconds;
    return saturating_add(when.toMSecsSinceEpoch(), time);
}

} // namespace VexaRuntimeQt
