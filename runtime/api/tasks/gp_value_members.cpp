#include "tasks/gp_value_members.h"

#include "core/json_to_variant.h"

#include <QVariantMap>

namespace VexaRuntimeQt {

QVariant first_member_of_type(const QString& json, int type_id)
{
    QVariantMap map;
    json_to_variant_map(map, json);
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        const QVariant& value = it.value();
        if (value.type() == QVariant::Map || value.type() == QVariant::List)
            continue;
        if (value.canConvert(type_id))
            return value;
    }
    return QVariant();
}

} // namespace VexaRuntimeQt
