/*
 * Builds a query result from one of three sources: a service reply, statistics records or an
 * iterator made elsewhere. Each way ends in set_iterator, which makes the iterator a child of the
 * result. A reply is first read into a feature set, whose graphics read_set copies into features
 * that the result also owns. The count and the type are not stored but asked of the iterator,
 * whose type code decides how it is cast.
 */
#include "data/Feature_result_impl.h"

#include "core/json_to_variant.h"
#include "core/variant_integers.h"
#include "core/variant_to_json.h"
#include "data/AggregateFeatureIterator.h"
#include "data/FeatureIteratorType.h"
#include "data/FeatureQueryIterator.h"
#include "data/Feature_query_iterator_impl.h"
#include "features/Feature.h"
#include "features/Feature_impl.h"
#include "features/Feature_set_impl.h"
#include "features/FieldType.h"
#include "features/Graphic.h"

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
    // The set may end with this constructor, because read_set copies its graphics and keeps no
    // pointer into it.
    Feature_set_impl set;
    set.from_json(json, max_features);
    read_set(set, max_features);
}

Feature_result_impl::Feature_result_impl(const Feature_set_impl& set, int max_features, QObject* parent)
    : Object_impl(parent)
{
    read_set(set, max_features);
}

Feature_result_impl::Feature_result_impl(FeatureIterator* iterator, QObject* parent)
    : Object_impl(parent)
{
    set_iterator(iterator);
}

Feature_result_impl::~Feature_result_impl() = default;

void Feature_result_impl::set_iterator(FeatureIterator* iterator)
{
    // The iterator must not be null, as it is dereferenced at once to become a child.
    iterator_ = iterator;
    iterator_->setParent(this);
}

// Each feature carries the reply's spatial reference and, as its id, the
// value of the object-id field when it has one.
void Feature_result_impl::read_set(const Feature_set_impl& set, int max_features)
{
    display_field_name_ = set.display_field_name();
    fields_ = set.fields();
    object_id_field_name_ = set.object_id_field_name();
    QList<Feature*> features;
    for (Graphic* graphic : set.features()) {
        // A negative limit means no limit, while 0 takes no graphics at all. With a limit of 2, a
        // reply of 5 graphics and 3 object ids gives 2 + 3 = 5 elements.
        if (max_features >= 0 && features.size() >= max_features)
            break;
        auto* impl = new Feature_impl(*graphic->get_impl());
        // Clears whatever id came along with the copied graphic, so a feature without a usable
        // object-id value ends up with -1.
        impl->set_unique_id(-1);
        auto* feature = new Feature(impl, this);
        if (!object_id_field_name_.isEmpty()) {
            const QVariant id = feature->attributeValue(object_id_field_name_);
            if (!id.isNull())
                impl->set_unique_id(bounded_int64(id).value_or(-1));
        }
        features.append(feature);
    }
    // The id-only features are made later with this result as their parent, so they live as long
    // as the ones copied above.
    set_iterator(new FeatureQueryIterator(
        new Feature_query_iterator_impl(features, set.replied_object_ids(), this, nullptr), nullptr));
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
        // A feature object that lacks "attributes" still adds a record, an empty one; only entries
        // that are empty or not objects are dropped.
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
    // The casts below are unchecked, so an iterator may report one of these types only if it
    // really is of the class cast to. A table's iterator can share the first branch because it
    // derives from FeatureQueryIterator.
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
