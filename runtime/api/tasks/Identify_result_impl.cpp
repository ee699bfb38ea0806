#include "tasks/Identify_result_impl.h"

#include "core/json_to_variant.h"
#include "core/variant_integers.h"
#include "features/Feature.h"
#include "tasks/result_feature.h"

#include <QVariantMap>

namespace VexaRuntimeQt {

Identify_result_impl::Identify_result_impl(QObject* parent)
    : Object_impl(parent)
{ }

Identify_result_impl::~Identify_result_impl() = default;

void Identify_result_impl::from_json(const QString& json)
{
    QVariantMap map;
    json_to_variant_map(map, json);
    read_map(map);
}

void Identify_result_impl::read_map(const QVariantMap& element)
{
    QVariantMap map = element;
    layer_id = variant_to_int32(map.value(QStringLiteral("layerId")));
    layer_name = map.value(QStringLiteral("layerName")).toString();
    value = map.value(QStringLiteral("value"));
    display_field_name = map.value(QStringLiteral("displayFieldName")).toString();
    delete feature;
    feature = result_feature(map, this);
}

} // namespace VexaRuntimeQt
