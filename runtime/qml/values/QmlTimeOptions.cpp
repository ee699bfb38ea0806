/*
 * Forwards the four time settings between QML and a public TimeOptions object, keeping no copy of
 * the values. The pointer to that object can be null, so getters fall back to 0 or false and the
 * single setters then return without a signal. Those setters write and signal only on a real
 * change, while a JSON write hands over the whole set at once.
 */
#include "values/QmlTimeOptions.h"

#include "core/QmlJsonUtility.h"

#include "core/TimeOptions.h"
#include "core/time_unit_names.h"

using VexaRuntimeQt::TimeOptions;

QmlTimeOptions::QmlTimeOptions(QObject* parent)
    : QmlObject(parent)
    , m_options(new TimeOptions(this))
{ }

// The cast gives null for a null pointer and for an object of another type; the wrapper then reads
// as defaults and ignores writes. The object's parent is left alone, so its lifetime stays with
// whoever made it.
QmlTimeOptions::QmlTimeOptions(QObject* rtObject, QObject* parent)
    : QmlObject(parent)
    , m_options(qobject_cast<TimeOptions*>(rtObject))
{ }

QmlTimeOptions::~QmlTimeOptions() = default;

QObject* QmlTimeOptions::rtObject()
{
    return m_options;
}

const QObject* QmlTimeOptions::rtObject() const
{
    return m_options;
}

// The units by name, empty for a code without one.
QVariantMap QmlTimeOptions::json() const
{
    return {
        { QStringLiteral("useTime"), useTime() },
        { QStringLiteral("timeDataCumulative"), timeDataCumulative() },
        { QStringLiteral("timeOffset"), timeOffset() },
        { QStringLiteral("timeOffsetUnits"), VexaRuntimeQt::time_unit_name(timeOffsetUnits()) },
    };
}

void QmlTimeOptions::setJson(const QVariantMap& json)
{
    // The signals follow the whole write, so a handler of any one of them already reads the new
    // state of the other three.
    if (m_options)
        m_options->fromJson(QmlJsonUtility::toJsonString(json));
    emit timeOffsetChanged();
    emit timeOffsetUnitsChanged();
    emit timeDataCumulativeChanged();
    emit useTimeChanged();
}

int QmlTimeOptions::timeOffset() const
{
    return m_options ? m_options->timeOffset() : 0;
}

void QmlTimeOptions::setTimeOffset(int offset)
{
    // An equal value emits nothing, which lets two properties bound to each other settle instead
    // of signalling in turn.
    if (!m_options || offset == m_options->timeOffset())
        return;
    m_options->setTimeOffset(offset);
    emit timeOffsetChanged();
}

QmlEnums::TimeOptionsUnits QmlTimeOptions::timeOffsetUnits() const
{
    // The cast keeps the number as it is, so the QML enum has to use the same numbers as the
    // public one.
    return static_cast<QmlEnums::TimeOptionsUnits>(m_options ? m_options->timeOffsetUnits() : 0);
}

void QmlTimeOptions::setTimeOffsetUnits(QmlEnums::TimeOptionsUnits units)
{
    if (!m_options || units == m_options->timeOffsetUnits())
        return;
    m_options->setTimeOffsetUnits(units);
    emit timeOffsetUnitsChanged();
}

bool QmlTimeOptions::timeDataCumulative() const
{
    return m_options && m_options->timeDataCumulative();
}

void QmlTimeOptions::setTimeDataCumulative(bool cumulative)
{
    if (!m_options || cumulative == m_options->timeDataCumulative())
        return;
    m_options->setTimeDataCumulative(cumulative);
    emit timeDataCumulativeChanged();
}

bool QmlTimeOptions::useTime() const
{
    return m_options && m_options->useTime();
}

void QmlTimeOptions::setUseTime(bool useTime)
{
    if (!m_options || useTime == m_options->useTime())
        return;
    m_options->setUseTime(useTime);
    emit useTimeChanged();
}
