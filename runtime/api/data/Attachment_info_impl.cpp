/*
 * Parses the text into a fresh map and overwrites every field from it, so no value of an earlier
 * read stays behind.
 */
#include "data/Attachment_info_impl.h"

#include "core/json_to_variant.h"
#include "core/variant_integers.h"

#include <QVariantMap>

namespace VexaRuntimeQt {

void Attachment_info_impl::from_json(const QString& json)
{
    QVariantMap map;
    json_to_variant_map(map, json);
    // Without an id this becomes 0, no longer the initial -1.
    attachment_id = variant_to_int64(map.value(QStringLiteral("id")));
    content_type = map.value(QStringLiteral("contentType")).toString();
    size = variant_to_int64(map.value(QStringLiteral("size")));
    name = map.value(QStringLiteral("name")).toString();
}

} // namespace VexaRuntimeQt
