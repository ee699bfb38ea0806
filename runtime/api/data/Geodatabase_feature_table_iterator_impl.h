#pragma once

#include "data/Feature_table_iterator_impl.h"
#include "geometry/SpatialReference.h"

#include "geodatabase/tables/Row_cursor.h"

#include <QMutex>

#include <memory>

namespace VexaRuntimeQt {

class Geodatabase_row_batch;

// The rows of a geodatabase table, by their ids (read a window of ids at a
// time, see Geodatabase_row_batch) or straight from a query's cursor (no
// read per feature; a step back re-reads the cursor from its start).
// Features are projected to the out spatial reference when one is set.
class Geodatabase_feature_table_iterator_impl : public Feature_table_iterator_impl
{
    Q_OBJECT

public:
    explicit Geodatabase_feature_table_iterator_impl(QObject* parent = nullptr);
    Geodatabase_feature_table_iterator_impl(FeatureTable* table, const QList<qint64>& ids, QObject* parent);
    Geodatabase_feature_table_iterator_impl(
        FeatureTable* table, const QList<qint64>& ids, const QList<Field>& out_fields, QObject* parent);
    // Counts the cursor's rows, then walks it again from its start; throws
    // what the cursor throws while it counts.
    Geodatabase_feature_table_iterator_impl(FeatureTable* table, Vexa_runtimecore::Geodatabase::Row_cursor cursor,
        const QList<Field>& out_fields, QObject* parent);
    ~Geodatabase_feature_table_iterator_impl() override;
    // Over the ids of the rows a query of the table has just found.
    static Geodatabase_feature_table_iterator_impl* of_found_rows(
        FeatureTable* table, QList<qint64> ids, const QList<Field>& out_fields);

    int iterator_type() const override;
    qint64 size() const override;
    bool has_next() const override;
    bool has_previous() const override;
    Feature* next() override;
    Feature* previous() override;
    Feature* peek_next() const override;
    Feature* peek_previous() const override;
    qint64 to_back() override;
    void to_front() override;

    void set_out_spatial_reference(const SpatialReference& reference) { out_spatial_reference_ = reference; }

private:
    struct Cursor_state;
    Feature* read_id(qint64 index) const;
    Feature* read_row() const;
    void seek(qint64 row) const;
    Feature* projected(Feature* feature) const;

    SpatialReference out_spatial_reference_;
    std::unique_ptr<Cursor_state> cursor_;
    // Made on the first read by id.
    mutable std::unique_ptr<Geodatabase_row_batch> batch_;
};

} // namespace VexaRuntimeQt
