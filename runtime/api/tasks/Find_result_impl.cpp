#include "tasks/Find_result_impl.h"

#include "core/json_to_variant.h"
#include "core/variant_integers.h"
#include "features/Feature.h"
#include "tasks/result_feature.h"

#include <QVariantMap>

namespace VexaRuntimeQt {

namespace {

// A text "{…}" that parses as a JSON object becomes that object; any other
// value, a GUID such as "{8D5C…}" included, stays as sent.
QVariant find_attribute_value(const QVariant& value)
{
    if (value.userType() != QMetaType::QString)
        return value;
    const QString text = value.toString();
    if (!text.startsWith(QLatin1Char('{')) || !text.endsWith(QLatin1Char('}')))
        return value;
    QVariantMap object;
    return json_to_variant_map(object, text) ? QVariant(object) : value;
}

} // namespace

Find_result_impl::Find_result_impl(QObject* parent)
    : Object_impl(parent)
{ }

Find_result_impl::~Find_result_impl() = default;

void Find_result_impl::from_json(const QString& json)
{
    QVariantMap map;
    json_to_variant_map(map, json);
    read_map(map);
}

void Find_result_impl::read_map(const QVariantMap& element)
{
    QVariantMap map = element;
    layer_id = variant_to_int32(map.value(QStringLiteral("layerId")));
    layer_name = map.value(QStringLiteral("layerName")).toString();
    value = map.value(QStringLiteral("value")).toString();
    display_field_name = map.value(QStringLiteral("displayFieldName")).toString();
    found_field_name = map.value(QStringLiteral("foundFieldName")).toString();
    QVariantMap attributes = map.value(QStringLiteral("attributes")).toMap();
    for (auto entry = attributes.begin(); entry != attributes.end(); ++entry)
        entry.value() = find_attribute_value(entry.value());
    map.insert(QStringLiteral("attributes"), attributes);
    delete feature;
    feature = result_feature(map, this);
}

} // namespace VexaRuntimeQt
