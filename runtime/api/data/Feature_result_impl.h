#pragma once

#include "core/Object_impl.h"
#include "features/Field.h"

#include <QList>
#include <QString>
#include <QVariantMap>

namespace VexaRuntimeQt {

class FeatureIterator;
class Feature_set_impl;

// A query result: its fields, display and object-id field names, and the
// iterator over its features or records, which it owns (and, for a
// service reply, the features too).
class Feature_result_impl : public Object_impl
{
    Q_OBJECT

public:
    explicit Feature_result_impl(QObject* parent = nullptr);
    // A statistics result: an aggregate iterator over the records.
    Feature_result_impl(const QList<QVariantMap>& records, QObject* parent);
    // A service's query reply; at most max_features of its "features" when
    // that is 0 or more, then one id-only feature for each "objectIds"
    // entry, which the cap does not count.
    Feature_result_impl(const QString& json, int max_features, QObject* parent);
    // The same result from a reply already read into a set: its graphics
    // are copied, the set keeps them.
    Feature_result_impl(const Feature_set_impl& set, int max_features, QObject* parent);
    // A result over an iterator made without parent (a table's rows).
    Feature_result_impl(FeatureIterator* iterator, QObject* parent);
    ~Feature_result_impl() override;

    // The statistics text of a local table ("fields", then each feature's
    // "attributes" as one record) as an aggregate result without parent.
    static Feature_result_impl* from_statistics_json(const QString& json);

    // By the iterator's type: its size for types 1 and 2, its records for
    // type 3; 0 without iterator.
    qint64 feature_count() const;
    // The iterator's type (1 to 3), 0 without iterator.
    int result_type() const;
    QList<Field> fields() const { return fields_; }
    QString display_field_name() const { return display_field_name_; }
    QString object_id_field_name() const { return object_id_field_name_; }
    FeatureIterator* iterator() const { return iterator_; }

    void set_fields(const QList<Field>& fields) { fields_ = fields; }
    void set_display_field_name(const QString& name) { display_field_name_ = name; }
    void set_object_id_field_name(const QString& name) { object_id_field_name_ = name; }

protected:
    // Takes the iterator as its child.
    void set_iterator(FeatureIterator* iterator);

private:
    void read_set(const Feature_set_impl& set, int max_features);

    FeatureIterator* iterator_ = nullptr;
    QString display_field_name_;
    QString object_id_field_name_;
    QList<Field> fields_;
};

} // namespace VexaRuntimeQt
