#pragma once

#include "data/Feature_query_iterator_impl.h"
#include "features/Field.h"

#include <QList>
#include <QPointer>

#include <utility>

namespace VexaRuntimeQt {

class FeatureTable;

// A position over the ids of a table's rows. The reading operations are a
// subclass's (the geodatabase table's iterator); here they log and answer
// null.
class Feature_table_iterator_impl : public Feature_query_iterator_impl
{
    Q_OBJECT

public:
    explicit Feature_table_iterator_impl(QObject* parent = nullptr);
    // Keeps the ids that name rows of the table, in the order its cursor
    // gives them; an engine failure keeps those found before it.
    Feature_table_iterator_impl(FeatureTable* table, const QList<qint64>& ids, QObject* parent);
    Feature_table_iterator_impl(
        FeatureTable* table, const QList<qint64>& ids, const QList<Field>& out_fields, QObject* parent);
    // No ids: a subclass reads from an engine cursor.
    Feature_table_iterator_impl(FeatureTable* table, const QList<Field>& out_fields, QObject* parent);
    ~Feature_table_iterator_impl() override;

    int iterator_type() const override;
    qint64 size() const override;
    Feature* next() override;
    Feature* previous() override;
    Feature* peek_next() const override;
    Feature* peek_previous() const override;
    virtual FeatureTable* feature_table() const;
    virtual QList<qint64> feature_ids() const;

protected:
    const QList<qint64>& ids() const { return ids_; }
    // Ids the table's own query has just found, in its order: looking each
    // up again would only find them again.
    void take_found_ids(QList<qint64> ids) { ids_ = std::move(ids); }
    const QList<Field>& out_fields() const { return out_fields_; }

private:
    void resolve_ids(const QList<qint64>& ids);

    QPointer<FeatureTable> table_;
    QList<qint64> ids_;
    QList<Field> out_fields_;
};

} // namespace VexaRuntimeQt
