#pragma once

// Instants in milliseconds since 1970-01-01T00:00:00 UTC as QDateTime sees
// them. A time extent may hold any 64-bit value (all time is the smallest to
// the largest), while QDateTime covers only the years strictly between
// QDateTime::YearRange's bounds, and its calendar steps wrap round past them.

#include <QDateTime>

namespace VexaRuntimeQt {

// The first and last instants QDateTime represents in every time zone: the
// start of the year after YearRange::First and the end of the year before
// YearRange::Last, in UTC.
qint64 earliest_date_time_msecs();
qint64 latest_date_time_msecs();

// The instant as a local QDateTime, clamped to the range above.
QDateTime date_time_of(qint64 msecs);

// The instant moved by years, months and days with Qt's calendar arithmetic,
// in that order (January 31 plus one month is the end of February), then by
// the hours, minutes, seconds and milliseconds. The ends of the 64-bit range
// stand for unbounded time and stay where they are; a step that leaves
// QDateTime's range, or a sum beyond 64 bits, saturates at the end it heads
// for.
qint64 offset_msecs(
    qint64 msecs, int years, int months, int days, int hours, int minutes, int seconds, int milliseconds);

} // namespace VexaRuntimeQt
