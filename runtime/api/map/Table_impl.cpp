/*
 * Reads a table's id and name from JSON through a variant map and writes them back the same way.
 * Reading overwrites both fields, whatever they held.
 */
#include "map/Table_impl.h"

#include "core/json_to_variant.h"
#include "core/variant_to_json.h"
#include "map/service_json_members.h"

namespace VexaRuntimeQt {

void Table_impl::from_json(const QString& json)
{
    QVariantMap map;
    json_to_variant_map(map, json);
    id = member_int32(map, QStringLiteral("id"));
    name = member_text(map, QStringLiteral("name"));
}

QString Table_impl::to_json() const
{
    return variant_map_to_json({ { QStringLiteral("id"), id }, { QStringLiteral("name"), name } });
}

QString Table_impl::to_string() const
{
    // Both values go into one arg() call, so a name containing "%1" is not substituted again.
    return QStringLiteral("Tables [id=%1, name=%2]").arg(QString::number(id), name);
}

} // namespace VexaRuntimeQt
