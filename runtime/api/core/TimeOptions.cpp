/*
 * Keeps a layer's four time options and exchanges them as JSON. The units are a numeric code in
 * memory and a name in the text, translated on the way in and out. The setters store what they are
 * given without checking it.
 */
#include "core/TimeOptions.h"

#include "core/Time_options_impl.h"
#include "core/json_to_variant.h"
#include "core/time_unit_names.h"
#include "core/variant_integers.h"
#include "core/variant_to_json.h"
#include "vocabulary/latin1_literal.h"

#include <QVariantMap>

namespace VexaRuntimeQt {

namespace {

// Used by both fromJson() and toJson(), which keeps the two in step.
constexpr QLatin1String use_time_key { "useTime"_latin1 };
constexpr QLatin1String cumulative_key { "timeDataCumulative"_latin1 };
constexpr QLatin1String offset_key { "timeOffset"_latin1 };
constexpr QLatin1String offset_units_key { "timeOffsetUnits"_latin1 };

} // namespace

TimeOptions::TimeOptions(QObject* parent)
    : Object(parent)
    , m_impl(new Time_options_impl(this))
{ }

TimeOptions::~TimeOptions() = default;

// Starts from a new object with an implementation of its own, then copies each field; a field
// added to the implementation must be added here too.
TimeOptions* TimeOptions::clone(QObject* parent) const
{
    auto* copy = new TimeOptions(parent);
    copy->m_impl->use_time = m_impl->use_time;
    copy->m_impl->time_data_cumulative = m_impl->time_data_cumulative;
    copy->m_impl->time_offset = m_impl->time_offset;
    copy->m_impl->time_offset_units = m_impl->time_offset_units;
    return copy;
}

bool TimeOptions::useTime() const
{
    return m_impl->use_time;
}

void TimeOptions::setUseTime(bool useTime)
{
    m_impl->use_time = useTime;
}

bool TimeOptions::timeDataCumulative() const
{
    return m_impl->time_data_cumulative;
}

void TimeOptions::setTimeDataCumulative(bool cumulative)
{
    m_impl->time_data_cumulative = cumulative;
}

int TimeOptions::timeOffset() const
{
    return m_impl->time_offset;
}

void TimeOptions::setTimeOffset(int offset)
{
    m_impl->time_offset = offset;
}

int TimeOptions::timeOffsetUnits() const
{
    return m_impl->time_offset_units;
}

void TimeOptions::setTimeOffsetUnits(int units)
{
    m_impl->time_offset_units = units;
}

void TimeOptions::fromJson(const QString& json)
{
    QVariantMap options;
    json_to_variant_map(options, json);
    // An absent "useTime" gives false, although a new object starts with true. Reading
    // {"timeOffset": 5} into a new object therefore gives false, false, 5 and units 0.
    m_impl->use_time = options.value(use_time_key).toBool();
    m_impl->time_data_cumulative = options.value(cumulative_key).toBool();
    m_impl->time_offset = variant_to_int32(options.value(offset_key));
    const QString units = options.value(offset_units_key).toString();
    // An empty name would otherwise be looked up and turn the units into 0.
    if (!units.isEmpty())
        m_impl->time_offset_units = time_unit_code(units);
}

QString TimeOptions::toJson() const
{
    // QVariantMap sorts by key, so the order written here does not matter: timeDataCumulative,
    // timeOffset, timeOffsetUnits, useTime. Unknown units go out as null, which fromJson() reads
    // as an empty name and so ignores.
    return variant_map_to_json({
        { use_time_key, m_impl->use_time },
        { cumulative_key, m_impl->time_data_cumulative },
        { offset_key, m_impl->time_offset },
        { offset_units_key, time_unit_name(m_impl->time_offset_units) },
    });
}

} // namespace VexaRuntimeQt
