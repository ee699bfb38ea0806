#include "data/Feature_result_impl.h"

#include "core/json_to_variant.h"
#include "core/variant_integers.h"
#include "core/variant_to_json.h"
#include "data/AggregateFeatureIterator.h"
#include "data/FeatureIteratorType.h"
#include "data/FeatureQueryIterator.h"
#include "data/Feature_query_iterator_impl.h"
#include "features/Feature.h"
#include "features/FieldType.h"
#include "geometry/SpatialReference.h"

#include <QVariantList>

namespace VexaRuntimeQt {

namespace {

bool is_filled_object(const QVariant& value)
{
    return value.type() == QVariant::Map && !value.toMap().isEmpty();
}

} // namespace

Feature_result_impl::Feature_result_impl(QObject* parent)
    : Object_impl(parent)
{ }

Feature_result_impl::Feature_result_impl(const QList<QVariantMap>& records, QObject* parent)
    : Object_impl(parent)
{
    set_iterator(new AggregateFeatureIterator(records, nullptr));
}

Feature_result_impl::Feature_result_impl(const QString& json, int max_features, QObject* parent)
    : Object_impl(parent)
{
    read_reply(json, max_features);
}

Feature_result_impl::Feature_result_impl(FeatureIterator* iterator, QObject* parent)
    : Object_impl(parent)
{
    set_iterator(iterator);
}

Feature_result_impl::~Feature_result_impl() = default;

void Feature_result_impl::set_iterator(FeatureIterator* iterator)
{
    iterator_ = iterator;
    iterator_->setParent(this);
}

void Feature_result_impl::read_reply(const QString& json, int max_features)
{
    QVariantMap reply;
    json_to_variant_map(reply, json);
    SpatialReference spatial_reference;
    const QVariant reference = reply.value(QStringLiteral("spatialReference"));
    if (is_filled_object(reference))
        spatial_reference.fromJson(variant_map_to_json(reference.toMap()));
    display_field_name_ = reply.value(QStringLiteral("displayFieldName")).toString();
    for (const QVariant& value : reply.value(QStringLiteral("fields")).toList()) {
        if (value.type() != QVariant::Map)
            continue;
        Field field;
        field.setJson(variant_map_to_json(value.toMap()));
        fields_.append(field);
        if (field.fieldType() == FieldTypeObjectId)
            object_id_field_name_ = field.name();
    }
    const QString named_id_field = reply.value(QStringLiteral("objectIdFieldName")).toString();
    if (!named_id_field.isEmpty())
        object_id_field_name_ = named_id_field;

    QList<Feature*> features;
    for (const QVariant& entry : reply.value(QStringLiteral("features")).toList()) {
        if (max_features >= 0 && features.size() >= max_features)
            break;
        if (!is_filled_object(entry))
            continue;
        auto* feature = new Feature(this);
        feature->setJson(variant_map_to_json(entry.toMap()), spatial_reference, object_id_field_name_);
        features.append(feature);
    }
    QList<qint64> ids;
    for (const QVariant& id : reply.value(QStringLiteral("objectIds")).toList())
        ids.append(variant_to_int64(id));
    set_iterator(new FeatureQueryIterator(new Feature_query_iterator_impl(features, ids, this, nullptr), nullptr));
}

Feature_result_impl* Feature_result_impl::from_statistics_json(const QString& json)
{
    QVariantMap statistics;
    json_to_variant_map(statistics, json);
    QList<Field> fields;
    for (const QVariant& value : statistics.value(QStringLiteral("fields")).toList()) {
        if (!is_filled_object(value))
            continue;
        Field field;
        field.setJson(variant_map_to_json(value.toMap()));
        fields.append(field);
    }
    QList<QVariantMap> records;
    for (const QVariant& feature : statistics.value(QStringLiteral("features")).toList()) {
        if (is_filled_object(feature))
            records.append(feature.toMap().value(QStringLiteral("attributes")).toMap());
    }
    auto* result = new Feature_result_impl(records, nullptr);
    result->set_fields(fields);
    return result;
}

qint64 Feature_result_impl::feature_count() const
{
    if (!iterator_)
        return 0;
    switch (iterator_->iteratorType()) {
    case FeatureIteratorTypeFeatureQuery:
    case FeatureIteratorTypeGeodatabaseFeatureTable:
        return static_cast<FeatureQueryIterator*>(iterator_)->count();
    case FeatureIteratorTypeAggregateFeature:
        return static_cast<AggregateFeatureIterator*>(iterator_)->size();
    default:
        return 0;
    }
}

int Feature_result_impl::result_type() const
{
    if (!iterator_)
        return 0;
    const int type = iterator_->iteratorType();
    return type >= 1 && type <= 3 ? type : 0;
}

} // namespace VexaRuntimeQt
