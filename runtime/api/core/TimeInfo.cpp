/*
 * Holds a layer's time description and fills it from a service's JSON. The nested extent,
 * reference and export options are objects of their own: reading hands the last two their part of
 * the JSON as text, and cloning duplicates all three. Members absent from a reply are treated in
 * two ways, some reset and some kept, so reading into a used object can mix old and new values.
 */
#include "core/TimeInfo.h"

#include "core/TimeExtent.h"
#include "core/TimeOptions.h"
#include "core/Time_extent_impl.h"
#include "core/Time_info_impl.h"
#include "core/json_to_variant.h"
#include "core/time_unit_names.h"
#include "core/variant_integers.h"
#include "core/variant_to_json.h"

#include <QVariantList>
#include <QVariantMap>

namespace VexaRuntimeQt {

TimeInfo::TimeInfo(QObject* parent)
    : Object(parent)
    , m_impl(new Time_info_impl(this))
{ }

TimeInfo::~TimeInfo() = default;

// The nested copies get the new implementation as parent, so they live as long as the clone and do
// not depend on the source.
TimeInfo* TimeInfo::clone(QObject* parent) const
{
    auto* copy = new TimeInfo(parent);
    Time_info_impl* to = copy->m_impl;
    to->start_time_field = m_impl->start_time_field;
    to->end_time_field = m_impl->end_time_field;
    to->track_id_field = m_impl->track_id_field;
    to->time_interval = m_impl->time_interval;
    to->time_interval_units = m_impl->time_interval_units;
    // The extent and the export options are null until read; the reference needs no such test
    // because the implementation's constructor makes it.
    if (m_impl->time_extent)
        to->time_extent = m_impl->time_extent->clone(to);
    to->time_reference = std::make_shared<TimeReference>(*m_impl->time_reference);
    if (m_impl->export_options)
        to->export_options = m_impl->export_options->clone(to);
    return copy;
}

QString TimeInfo::startTimeField() const
{
    return m_impl->start_time_field;
}

QString TimeInfo::endTimeField() const
{
    return m_impl->end_time_field;
}

QString TimeInfo::trackIdField() const
{
    return m_impl->track_id_field;
}

TimeExtent* TimeInfo::timeExtent() const
{
    // The object stays owned by the implementation; clone it to keep it longer than this TimeInfo.
    return m_impl->time_extent;
}

TimeReference TimeInfo::timeReference() const
{
    return *m_impl->time_reference;
}

int TimeInfo::timeInterval() const
{
    return m_impl->time_interval;
}

int TimeInfo::timeIntervalUnits() const
{
    return m_impl->time_interval_units;
}

TimeOptions* TimeInfo::exportOptions() const
{
    return m_impl->export_options;
}

void TimeInfo::fromJson(const QString& json)
{
    QVariantMap info;
    json_to_variant_map(info, json);
    m_impl->start_time_field = info.value(QStringLiteral("startTimeField")).toString();
    m_impl->end_time_field = info.value(QStringLiteral("endTimeField")).toString();
    m_impl->track_id_field = info.value(QStringLiteral("trackIdField")).toString();

    const QVariant extent = info.value(QStringLiteral("timeExtent"));
    // The type is checked first so that only a real JSON array counts; null, an object or an array
    // of one value leaves the current extent alone.
    if (extent.userType() == QMetaType::QVariantList && extent.toList().size() == 2) {
        const QVariantList ends = extent.toList();
        // Built from the raw integers, not from dates, so values beyond QDateTime's range survive.
        // [0, 86400000] gives the first day of the epoch. An earlier extent is not deleted here,
        // so pointers obtained from timeExtent() stay valid.
        m_impl->time_extent
            = new TimeExtent(new Time_extent_impl(variant_to_int64(ends.at(0)), variant_to_int64(ends.at(1))), m_impl);
    }

    const QVariantMap reference = info.value(QStringLiteral("timeReference")).toMap();
    // TimeReference reads text, so the map is serialised again. A non-empty object replaces both
    // of its fields, even if it names just one.
    if (!reference.isEmpty())
        m_impl->time_reference->fromJson(variant_map_to_json(reference));

    m_impl->time_interval = variant_to_int32(info.value(QStringLiteral("timeInterval")));
    const QString units = info.value(QStringLiteral("timeIntervalUnits")).toString();
    // Absent units keep the previous code, whereas the interval above falls back to 0.
    if (!units.isEmpty())
        m_impl->time_interval_units = time_unit_code(units);

    const QVariantMap options = info.value(QStringLiteral("exportOptions")).toMap();
    if (!options.isEmpty()) {
        // A fresh object, so units missing from this reply are 0 and not those of the options read
        // before.
        m_impl->export_options = new TimeOptions(m_impl);
        m_impl->export_options->fromJson(variant_map_to_json(options));
    }
}

QString TimeInfo::toString() const
{
    // A missing extent or missing options show as nothing after the equals sign.
    const QString extent = m_impl->time_extent ? m_impl->time_extent->toString() : QString();
    const QString options = m_impl->export_options ? m_impl->export_options->toJson() : QString();
    return QLatin1String("TimeInfo [startTimeField=") + m_impl->start_time_field + QLatin1String(", endTimeField=")
        + m_impl->end_time_field + QLatin1String(", trackIdField=") + m_impl->track_id_field
        + QLatin1String(", timeExtent=") + extent + QLatin1String(", timeReference=")
        + m_impl->time_reference->toString() + QLatin1String(", timeInterval=") + QString::number(m_impl->time_interval)
        + QLatin1String(", timeIntervalUnits=") + time_unit_name(m_impl->time_interval_units)
        + QLatin1String(", exportOptions=") + options + QLatin1Char(']');
}

} // namespace VexaRuntimeQt
