/*
 * Turns the JSON reply to an upload into an Upload_response: success from the top level, the rest
 * from the nested item object. Absent keys give false or empty text.
 */
#include "network/Upload_response.h"

#include "core/json_to_variant.h"
#include "core/variant_integers.h"
#include "vocabulary/latin1_literal.h"

#include <QVariantMap>

namespace VexaRuntimeQt {

namespace {

constexpr QLatin1String upload_success_key { "success"_latin1 };
constexpr QLatin1String upload_item_key { "item"_latin1 };
constexpr QLatin1String upload_item_id_key { "itemID"_latin1 };
constexpr QLatin1String upload_item_name_key { "itemName"_latin1 };
constexpr QLatin1String upload_description_key { "description"_latin1 };
constexpr QLatin1String upload_date_key { "date"_latin1 };
constexpr QLatin1String upload_committed_key { "committed"_latin1 };
constexpr QLatin1String upload_service_name_key { "serviceName"_latin1 };

} // namespace

Upload_response Upload_response::from_json(const QString& json)
{
    Upload_response response;
    QVariantMap reply;
    // The result is not checked: with nothing read, the lookups below give their defaults and
    // success stays false.
    json_to_variant_map(reply, json);
    response.success = reply.value(upload_success_key).toBool();
    const QVariantMap item = reply.value(upload_item_key).toMap();
    response.item_id = item.value(upload_item_id_key).toString();
    response.item_name = item.value(upload_item_name_key).toString();
    response.description = item.value(upload_description_key).toString();
    // Without the test an absent date would still become a moment in time, and is_empty, which
    // counts on a null date, would answer false. A value of 1000 is one second past the epoch, in
    // UTC.
    if (item.contains(upload_date_key))
        response.date = QDateTime::fromMSecsSinceEpoch(variant_to_int64(item.value(upload_date_key)), Qt::UTC);
    response.committed = item.value(upload_committed_key).toBool();
    response.service_name = item.value(upload_service_name_key).toString();
    return response;
}

bool Upload_response::is_empty() const
{
    return !success && item_id.isEmpty() && item_name.isEmpty() && description.isEmpty() && date.isNull() && !committed
        && service_name.isEmpty();
}

} // namespace VexaRuntimeQt
