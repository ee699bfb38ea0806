#include "tasks/result_feature.h"

#include "core/variant_to_json.h"
#include "features/Feature.h"

namespace VexaRuntimeQt {

Feature* result_feature(const QVariantMap& element, QObject* parent)
{
    QVariantMap parts;
    const QVariantMap attributes = element.value(QStringLiteral("attributes")).toMap();
    if (!attributes.isEmpty())
        parts.insert(QStringLiteral("attributes"), attributes);
    const QVariantMap geometry = element.value(QStringLiteral("geometry")).toMap();
    if (!geometry.isEmpty())
        parts.insert(QStringLiteral("geometry"), geometry);
    auto* feature = new Feature(parent);
    feature->setJson(variant_map_to_json(parts), SpatialReference(), QString());
    return feature;
}

} // namespace VexaRuntimeQt
