/*
 * Picks the usable layer ids out of a service's root JSON, skipping the entries whose id is
 * refused.
 */
#include "query/service_layer_ids.h"

#include "core/json_to_variant.h"
#include "core/variant_integers.h"

#include <QVariantList>
#include <QVariantMap>

namespace VexaRuntimeQt {

namespace {

bool layer_id_of(const QVariant& value, int& id)
{
    // The type is tested before any conversion, so the text "3" is refused although it would
    // convert to 3. The id is written only on success.
    switch (value.userType()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double: {
        // 2.0 is the integer 2; 2.5, NaN, the negative and the huge are no ids.
        const std::optional<int> number = bounded_int32(value, Fraction::refuse);
        if (!number || *number < 0)
            return false;
        id = *number;
        return true;
    }
    default:
        return false;
    }
}

} // namespace

QList<int> service_layer_ids(const QString& root_json, bool& has_layers)
{
    QVariantMap root;
    json_to_variant_map(root, root_json);
    const QVariantList layers = root.value(QStringLiteral("layers")).toList();
    // Taken from the list, not from the ids: [{"id":-1}] gives true with no ids.
    has_layers = !layers.isEmpty();
    QList<int> ids;
    for (const QVariant& element : layers) {
        int id = 0;
        // An element that is no object gives an empty map and is skipped; duplicates are kept.
        if (layer_id_of(element.toMap().value(QStringLiteral("id")), id))
            ids.append(id);
    }
    return ids;
}

} // namespace VexaRuntimeQt
