#include "features/Feature_edit_error_impl.h"

#include "core/json_to_variant.h"
#include "core/variant_integers.h"

#include <QVariantMap>

namespace VexaRuntimeQt {

void Feature_edit_error_impl::from_json(const QString& json)
{
    QVariantMap map;
    json_to_variant_map(map, json);
    code = variant_to_int32(map.value(QStringLiteral("code")));
    description = map.value(QStringLiteral("description")).toString();
}

} // namespace VexaRuntimeQt
