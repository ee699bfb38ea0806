/*
 * A plain value with a time zone name and a daylight saving flag, read from JSON and printed as a
 * readable line.
 */
#include "core/TimeReference.h"

#include "core/json_to_variant.h"

#include <QVariantMap>

namespace VexaRuntimeQt {

TimeReference::TimeReference() = default;

void TimeReference::fromJson(const QString& json)
{
    QVariantMap reference;
    json_to_variant_map(reference, json);
    // Both fields are assigned on every read, so nothing of an earlier reference remains when a
    // member is absent.
    m_timeZone = reference.value(QStringLiteral("timeZone")).toString();
    m_respectsDaylightSaving = reference.value(QStringLiteral("respectsDaylightSaving")).toBool();
}

QString TimeReference::toString() const
{
    return QLatin1String("TimeReference [timeZone=") + m_timeZone + QLatin1String(", respectsDaylightSaving=")
        + (m_respectsDaylightSaving ? QLatin1String("true") : QLatin1String("false")) + QLatin1Char(']');
}

} // namespace VexaRuntimeQt
