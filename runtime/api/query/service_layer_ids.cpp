#include "query/service_layer_ids.h"

#include "core/json_to_variant.h"

#include <QVariantList>
#include <QVariantMap>

#include <cmath>
#include <limits>

namespace VexaRuntimeQt {

namespace {

bool layer_id_of(const QVariant& value, int& id)
{
    switch (value.userType()) {
    case QMetaType::Int:
    case QMetaType::LongLong: {
        const qlonglong number = value.toLongLong();
        if (number < 0 || number > std::numeric_limits<int>::max())
            return false;
        id = int(number);
        return true;
    }
    case QMetaType::Double: {
        // 2.0 is the integer 2; 2.5, NaN and the huge are no ids.
        const double number = value.toDouble();
        if (!(number >= 0.0) || number > double(std::numeric_limits<int>::max()) || std::trunc(number) != number)
            return false;
        id = int(number);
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
    has_layers = !layers.isEmpty();
    QList<int> ids;
    for (const QVariant& element : layers) {
        int id = 0;
        if (layer_id_of(element.toMap().value(QStringLiteral("id")), id))
            ids.append(id);
    }
    return ids;
}

} // namespace VexaRuntimeQt
