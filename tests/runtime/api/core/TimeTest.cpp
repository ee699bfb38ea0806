/*
 * Covers time extents, time options, time information and time references: their arithmetic, text,
 * JSON and copies. Extents are built from milliseconds since 1970 or from UTC dates, and their
 * text shows the stored 64-bit values, which the tests use to see ends that a QDateTime cannot
 * hold. The JSON tests reuse one object over several reads, so the order of the reads matters:
 * later expectations depend on what earlier ones left. One test changes the TZ variable of the
 * process and sets it to UTC at its end.
 */
#include "core/TimeExtent.h"
#include "core/TimeInfo.h"
#include "core/TimeOptions.h"
#include "core/TimeReference.h"
#include "core/time_instants.h"

#include <gtest/gtest.h>

#include <QScopedPointer>

#include <ctime>
#include <limits>
#include <type_traits>

using namespace VexaRuntimeQt;

namespace TimeTest {

// The ends of all time are the limits of the 64-bit range, which lie beyond the dates QDateTime
// offers; offsets that leave the range of dates are expected to land on them.
constexpr qint64 all_time_start = std::numeric_limits<qint64>::min();
constexpr qint64 all_time_end = std::numeric_limits<qint64>::max();

// Fixing the spec to UTC keeps the expected values independent of the machine's time zone.
QDateTime at(qint64 msecs)
{
    return QDateTime::fromMSecsSinceEpoch(msecs, Qt::UTC);
}

// Years before the common era are negative, and there is no year 0: QDate goes from -1 to 1.
QDateTime utc(int year, int month, int day)
{
    return QDateTime(QDate(year, month, day), QTime(0, 0), Qt::UTC);
}

TEST(TimeExtent, IntersectsWithClosedEnds)
{
    const TimeExtent all;
    EXPECT_TRUE(all.intersects(at(0)));
    EXPECT_TRUE(all.intersects(utc(-4000, 1, 1)));
    // An invalid date is in no extent, not even in all time.
    EXPECT_FALSE(all.intersects(QDateTime()));
    const TimeExtent span(at(1000), at(2000));
    EXPECT_TRUE(all.intersects(&span));
    EXPECT_TRUE(span.intersects(&all));

    // Both ends belong to the extent: 1000 and 2000 are inside, 999 and 2001 are not. So an extent
    // that starts at 2000 still meets this one, and one that starts at 2001 does not.
    EXPECT_TRUE(span.intersects(at(1000)));
    EXPECT_TRUE(span.intersects(at(2000)));
    EXPECT_FALSE(span.intersects(at(2001)));
    EXPECT_FALSE(span.intersects(at(999)));
    const TimeExtent touching(at(2000), at(3000));
    EXPECT_TRUE(span.intersects(&touching));
    const TimeExtent after(at(2001), at(3000));
    EXPECT_FALSE(span.intersects(&after));
    // The cast names the pointer overload; a null extent intersects nothing.
    EXPECT_FALSE(span.intersects(static_cast<const TimeExtent*>(nullptr)));
}

TEST(TimeExtent, TextAndCopies)
{
    // An extent of a single instant writes one number instead of two. The offset tests below rely
    // on this form.
    EXPECT_EQ(TimeExtent(at(0)).toString(), QStringLiteral("0"));
    EXPECT_EQ(TimeExtent(at(1000), at(2000)).toString(), QStringLiteral("1000, 2000"));
    EXPECT_EQ(TimeExtent().toString(), QStringLiteral("-9223372036854775808, 9223372036854775807"));

    QObject owner;
    TimeExtent original(at(1000), at(2000));
    TimeExtent* copy = original.clone(&owner);
    EXPECT_EQ(copy->parent(), &owner);
    // The copy has its own dates, so moving the original's end to 5000 leaves it at 2000. It is
    // never deleted here because owner, its parent, does that.
    original.setEndDate(at(5000));
    EXPECT_EQ(copy->toString(), QStringLiteral("1000, 2000"));
    EXPECT_EQ(original.endDate(), at(5000));
    original.setStartDate(at(-5));
    EXPECT_EQ(original.toString(), QStringLiteral("-5, 5000"));
}

// A null parent names the all-time constructor, as a literal and as a
// typed null alike.
TEST(TimeExtent, NullParentIsAllTime)
{
    // Both forms must compile without ambiguity, since a bare nullptr could convert to more than
    // one pointer type.
    static_assert(std::is_constructible_v<TimeExtent, std::nullptr_t>);
    static_assert(std::is_constructible_v<TimeExtent, QObject*>);
    const TimeExtent literal(nullptr);
    EXPECT_EQ(literal.parent(), nullptr);
    EXPECT_EQ(literal.toString(), QStringLiteral("-9223372036854775808, 9223372036854775807"));
    QScopedPointer<TimeExtent> made(new TimeExtent(nullptr));
    EXPECT_EQ(made->toString(), literal.toString());
}

// All time keeps its 64-bit ends, while its dates are the first and last
// that QDateTime represents, also where the time zone moves them.
TEST(TimeExtent, DefaultDatesStayInsideQDateTime)
{
    // The zones cover both extremes: Kiritimati is 14 hours ahead of UTC, and Etc/GMT+12, whose
    // sign is reversed by convention, is 12 hours behind. Either could push a date at the limit
    // over it.
    for (const char* zone : { "UTC", "Pacific/Kiritimati", "Etc/GMT+12", "Europe/Berlin" }) {
        qputenv("TZ", zone);
        // Setting the variable is not enough: the C library takes over a new TZ through this call.
        tzset();
        const TimeExtent all;
        const QDateTime start = all.startDate();
        const QDateTime end = all.endDate();
        ASSERT_TRUE(start.isValid() && end.isValid()) << zone;
        EXPECT_EQ(start.toMSecsSinceEpoch(), earliest_date_time_msecs()) << zone;
        EXPECT_EQ(end.toMSecsSinceEpoch(), latest_date_time_msecs()) << zone;
        EXPECT_LT(start, end) << zone;
        // The limits keep one whole year of distance from the first and last year of QDateTime, so
        // a zone's shift of some hours stays representable.
        EXPECT_EQ(start.toUTC().date(), QDate(int(QDateTime::YearRange::First) + 1, 1, 1)) << zone;
        EXPECT_EQ(end.toUTC().date(), QDate(int(QDateTime::YearRange::Last) - 1, 12, 31)) << zone;
        // The text still shows the 64-bit limits, so it comes from the stored ends and not from
        // the narrower dates checked above.
        EXPECT_EQ(all.toString(), QStringLiteral("-9223372036854775808, 9223372036854775807"));
    }
    // The environment belongs to the process, so the last zone of the loop would otherwise stay in
    // force for tests that follow.
    qputenv("TZ", "UTC");
    tzset();
}

TEST(TimeExtent, OffsetsByTheCalendar)
{
    QObject owner;
    const TimeExtent january(utc(2021, 1, 31), utc(2021, 3, 31));
    // A day the target month lacks becomes its last day: 31 January goes to 28 February and 31
    // March to 30 April. Each end is moved on its own.
    QScopedPointer<TimeExtent> moved(january.offset(0, 1, 0, &owner));
    EXPECT_EQ(moved->parent(), &owner);
    EXPECT_EQ(moved->startDate(), utc(2021, 2, 28));
    EXPECT_EQ(moved->endDate(), utc(2021, 4, 30));

    const TimeExtent leap(utc(2024, 2, 29));
    // No parent is passed here, so the scoped pointer deletes the result at the end of the
    // statement.
    EXPECT_EQ(QScopedPointer<TimeExtent>(leap.offset(1, 0, 0))->startDate(), utc(2025, 2, 28));
    EXPECT_EQ(QScopedPointer<TimeExtent>(leap.offset(0, -12, 0))->startDate(), utc(2023, 2, 28));
    // Years, months and days are applied in that order, each on the result before. 29 February
    // 2024 less one year is 28 February 2023, 13 months on is 28 March 2024, and one day more is
    // 29 March. Adding up the months first would give 30 March.
    EXPECT_EQ(QScopedPointer<TimeExtent>(leap.offset(-1, 13, 1))->startDate(), utc(2024, 3, 29));
    // With four numbers the arguments are hours, minutes, seconds and milliseconds, not years,
    // months and days: the result is 01:02:03.004 on the same day.
    EXPECT_EQ(QScopedPointer<TimeExtent>(leap.offset(1, 2, 3, 4))->startDate(),
        QDateTime(QDate(2024, 2, 29), QTime(1, 2, 3, 4), Qt::UTC));
    EXPECT_EQ(QScopedPointer<TimeExtent>(leap.offset(0, 0, 0, -24, 0, 0, 0))->startDate(), utc(2024, 2, 28));

    // Across year 0, which the calendar does not have.
    const TimeExtent early(QDateTime(QDate(1, 3, 1), QTime(0, 0), Qt::UTC));
    // Three months back from March of year 1 pass February and January and reach December of year
    // -1.
    EXPECT_EQ(QScopedPointer<TimeExtent>(early.offset(0, -3, 0))->startDate().date(), QDate(-1, 12, 1));
    EXPECT_EQ(QScopedPointer<TimeExtent>(early.offset(-1, 0, 0))->startDate().date(), QDate(-1, 3, 1));
}

// Qt's calendar steps wrap round past the last representable year, and its
// month step loops once a year; offsets saturate instead, at once, and all
// time stays all time.
TEST(TimeExtent, OffsetsSaturate)
{
    const int max = std::numeric_limits<int>::max();
    const int min = std::numeric_limits<int>::min();
    const TimeExtent all;
    // The limits stand for open ends, so even a small step in every unit must leave them where
    // they are.
    const QScopedPointer<TimeExtent> still_all(all.offset(1, 1, 1, 1, 1, 1, 1));
    EXPECT_EQ(still_all->toString(), all.toString());

    const qint64 first = earliest_date_time_msecs();
    const qint64 last = latest_date_time_msecs();
    // Steps that leave the range of dates yield a 64-bit limit: 300000000 years is more than the
    // range holds, and a single day past last is enough. The row with four maxima from 0 stays
    // exact: 2147483647 * 3661001 is about 7.9e15, far above an int but well inside 64 bits, so
    // the sum must be formed in 64 bits.
    const struct
    {
        qint64 from;
        int years, months, days, hours, minutes, seconds, milliseconds;
        qint64 moved;
    } cases[] = {
        { 0, max, 0, 0, 0, 0, 0, 0, all_time_end },
        { 0, min, 0, 0, 0, 0, 0, 0, all_time_start },
        { 0, 300000000, 0, 0, 0, 0, 0, 0, all_time_end },
        { 0, 0, 0, 0, max, max, max, max, qint64(max) * (3600000 + 60000 + 1000 + 1) },
        { last, 1, 0, 0, 0, 0, 0, 0, all_time_end },
        { last, 0, 1, 0, 0, 0, 0, 0, all_time_end },
        { last, 0, 0, 1, 0, 0, 0, 0, all_time_end },
        { last, 0, 0, 0, max, max, max, max, all_time_end },
        { first, -1, 0, 0, 0, 0, 0, 0, all_time_start },
        { first, 0, -1, 0, 0, 0, 0, 0, all_time_start },
        { first, 0, 0, -1, 0, 0, 0, 0, all_time_start },
        { first, 0, 0, 0, min, min, min, min, all_time_start },
    };
    for (const auto& c : cases) {
        const TimeExtent from(at(c.from));
        const QScopedPointer<TimeExtent> moved(
            from.offset(c.years, c.months, c.days, c.hours, c.minutes, c.seconds, c.milliseconds));
        // Start and end saturate to the same value, so the extent still counts as one instant and
        // writes a single number.
        EXPECT_EQ(moved->toString(), QString::number(c.moved)) << c.from << " " << c.years << " " << c.months;
        // Even where the stored value is a 64-bit limit, the date read from it is valid.
        EXPECT_TRUE(moved->startDate().isValid());
    }

    // The longest steps that stay inside the range are taken exactly.
    const TimeExtent zero(at(0));
    // 2147483647 months are 178956970 years and 7 months, which from January 1970 gives August
    // 178958940.
    EXPECT_EQ(QScopedPointer<TimeExtent>(zero.offset(0, max, 0))->startDate().date(), QDate(178958940, 8, 1));
    EXPECT_EQ(QScopedPointer<TimeExtent>(zero.offset(0, 0, max))->startDate().date(),
        QDate::fromJulianDay(QDate(1970, 1, 1).toJulianDay() + max));
    const TimeExtent end(at(last));
    // The last instant lies in the year before QDateTime's last, so one year back is two before
    // it; the step is exact because it leads into the range.
    EXPECT_EQ(QScopedPointer<TimeExtent>(end.offset(-1, 0, 0))->startDate().toUTC().date(),
        QDate(int(QDateTime::YearRange::Last) - 2, 12, 31));
}

TEST(TimeOptions, Json)
{
    const TimeOptions defaults;
    EXPECT_EQ(defaults.toJson(),
        QStringLiteral(
            R"({"timeDataCumulative":false,"timeOffset":0,"timeOffsetUnits":"vexaTimeUnitsUnknown","useTime":true})"));

    TimeOptions options;
    // A missing useTime reads as false although a new object starts with true: reading does not
    // fall back to the defaults.
    options.fromJson(QStringLiteral("{}"));
    EXPECT_FALSE(options.useTime());

    // The position in this list is the numeric code of the unit, so days are 6 and milliseconds
    // 10.
    const char* units[] = { "vexaTimeUnitsUnknown", "vexaTimeUnitsCenturies", "vexaTimeUnitsDecades",
        "vexaTimeUnitsYears", "vexaTimeUnitsMonths", "vexaTimeUnitsWeeks", "vexaTimeUnitsDays", "vexaTimeUnitsHours",
        "vexaTimeUnitsMinutes", "vexaTimeUnitsSeconds", "vexaTimeUnitsMilliseconds" };
    for (int code = 0; code <= 10; ++code) {
        options.fromJson(QStringLiteral(R"({"timeOffsetUnits":"%1"})").arg(QLatin1String(units[code])));
        EXPECT_EQ(options.timeOffsetUnits(), code) << units[code];
        EXPECT_TRUE(
            options.toJson().contains(QStringLiteral("\"timeOffsetUnits\":\"%1\"").arg(QLatin1String(units[code]))));
    }

    options.fromJson(QStringLiteral(R"({"useTime":true,"timeDataCumulative":true,"timeOffset":3})"));
    EXPECT_TRUE(options.useTime());
    EXPECT_TRUE(options.timeDataCumulative());
    EXPECT_EQ(options.timeOffset(), 3);
    // The 10 comes from the last pass of the loop above.
    EXPECT_EQ(options.timeOffsetUnits(), 10); // absent: kept
    options.fromJson(QStringLiteral(R"({"timeOffsetUnits":""})"));
    EXPECT_EQ(options.timeOffsetUnits(), 10); // empty: kept
    // Unit names are case-sensitive. An unknown name resets the unit to 0, unlike a missing or
    // empty one, and an offset that is no number becomes 0.
    options.fromJson(QStringLiteral(R"({"timeOffsetUnits":"vexatimeunitsdays","timeOffset":"x"})"));
    EXPECT_EQ(options.timeOffsetUnits(), 0);
    EXPECT_EQ(options.timeOffset(), 0);

    // The setter accepts a code without a name, which is then written as null. Both flags are
    // false because the JSON read just before did not contain them.
    options.setTimeOffsetUnits(42);
    options.setTimeOffset(-2);
    EXPECT_EQ(options.toJson(),
        QStringLiteral(R"({"timeDataCumulative":false,"timeOffset":-2,"timeOffsetUnits":null,"useTime":false})"));
    QObject owner;
    TimeOptions* copy = options.clone(&owner);
    EXPECT_EQ(copy->parent(), &owner);
    EXPECT_EQ(copy->toJson(), options.toJson());
}

TEST(TimeInfo, ReadsTheServicesTimeInfo)
{
    TimeInfo info;
    // Extent and options do not exist until JSON brings them, and the text leaves their places
    // empty. The reference is there from the start.
    EXPECT_EQ(info.timeExtent(), nullptr);
    EXPECT_EQ(info.exportOptions(), nullptr);
    EXPECT_EQ(info.toString(),
        QStringLiteral("TimeInfo [startTimeField=, endTimeField=, trackIdField=, timeExtent=, "
                       "timeReference=TimeReference [timeZone=, respectsDaylightSaving=false], timeInterval=0, "
                       "timeIntervalUnits=vexaTimeUnitsUnknown, exportOptions=]"));

    // 9007199254740993 is 2^53 + 1, which a double cannot hold (it would round to ...992), so the
    // exact text below shows that the end is read as an integer.
    info.fromJson(QStringLiteral(
        R"({"startTimeField":"start","endTimeField":"end","trackIdField":"track",)"
        R"("timeExtent":[1000,9007199254740993],"timeReference":{"timeZone":"UTC","respectsDaylightSaving":true},)"
        R"("timeInterval":5,"timeIntervalUnits":"vexaTimeUnitsDays",)"
        R"("exportOptions":{"useTime":true,"timeOffset":2,"timeOffsetUnits":"vexaTimeUnitsHours"}})"));
    ASSERT_TRUE(info.timeExtent());
    EXPECT_EQ(info.timeExtent()->toString(), QStringLiteral("1000, 9007199254740993"));
    EXPECT_EQ(info.timeReference().timeZone(), QStringLiteral("UTC"));
    EXPECT_TRUE(info.timeReference().respectsDaylightSaving());
    EXPECT_EQ(info.timeIntervalUnits(), 6);
    ASSERT_TRUE(info.exportOptions());
    EXPECT_EQ(info.exportOptions()->timeOffset(), 2);
    const QString text = QStringLiteral(
        "TimeInfo [startTimeField=start, endTimeField=end, trackIdField=track, timeExtent=1000, 9007199254740993, "
        "timeReference=TimeReference [timeZone=UTC, respectsDaylightSaving=true], timeInterval=5, "
        "timeIntervalUnits=vexaTimeUnitsDays, exportOptions="
        R"({"timeDataCumulative":false,"timeOffset":2,"timeOffsetUnits":"vexaTimeUnitsHours","useTime":true}])");
    EXPECT_EQ(info.toString(), text);

    // A copy is independent of its original.
    QObject owner;
    TimeInfo* copy = info.clone(&owner);
    EXPECT_EQ(copy->toString(), text);
    // The copy owns separate extent and options objects; sharing them would let a change to the
    // original reach it.
    EXPECT_NE(copy->timeExtent(), info.timeExtent());
    EXPECT_NE(copy->exportOptions(), info.exportOptions());

    // One or three extent values keep the extent; a missing reference, unit
    // or options object keeps those.
    TimeExtent* extent = info.timeExtent();
    // Only an array of two numbers replaces the extent. Otherwise the very same object stays, so a
    // pointer the caller got earlier remains good.
    for (const char* other : { "[5]", "[5,6,7]", "[null,6]", "\"5, 6\"" }) {
        info.fromJson(
            QStringLiteral(R"({"timeExtent":%1,"timeIntervalUnits":"","exportOptions":{}})").arg(QLatin1String(other)));
        EXPECT_EQ(info.timeExtent(), extent) << other;
        EXPECT_EQ(info.timeExtent()->toString(), QStringLiteral("1000, 9007199254740993")) << other;
        EXPECT_EQ(info.timeIntervalUnits(), 6);
        EXPECT_TRUE(info.timeReference().respectsDaylightSaving());
        // An empty options object leaves the existing options untouched, whereas the absent
        // startTimeField is read as empty.
        EXPECT_EQ(info.exportOptions()->timeOffset(), 2);
        EXPECT_TRUE(info.startTimeField().isEmpty());
    }
    // An unknown unit name resets the code to 0, while the copy made earlier keeps 6.
    info.fromJson(QStringLiteral(R"({"timeIntervalUnits":"minutes"})"));
    EXPECT_EQ(info.timeIntervalUnits(), 0);
    EXPECT_EQ(copy->timeIntervalUnits(), 6);
}

TEST(TimeReference, Text)
{
    TimeReference reference;
    EXPECT_TRUE(reference.timeZone().isNull());
    reference.fromJson(QStringLiteral(R"({"timeZone":"Pacific Standard Time","respectsDaylightSaving":true})"));
    EXPECT_EQ(reference.toString(),
        QStringLiteral("TimeReference [timeZone=Pacific Standard Time, respectsDaylightSaving=true]"));
    // Unreadable input clears both values instead of keeping the ones read before.
    reference.fromJson(QStringLiteral("not JSON"));
    EXPECT_EQ(reference.toString(), QStringLiteral("TimeReference [timeZone=, respectsDaylightSaving=false]"));
}

} // namespace TimeTest
