#include "features/Feature_edit_result_impl.h"

#include "core/json_to_variant.h"
#include "core/variant_integers.h"
#include "core/variant_to_json.h"

#include <QVariantMap>

namespace VexaRuntimeQt {

void Feature_edit_result_impl::from_json(const QString& json)
{
    QVariantMap map;
    json_to_variant_map(map, json);
    object_id = variant_to_int64(map.value(QStringLiteral("objectId")));
    global_id = map.value(QStringLiteral("globalId")).toString();
    success = map.value(QStringLiteral("success")).toBool();
    const QVariant read_error = map.value(QStringLiteral("error"));
    if (read_error.type() == QVariant::Map && !read_error.toMap().isEmpty())
        error.setJson(variant_map_to_json(read_error.toMap()));
}

} // namespace VexaRuntimeQt
