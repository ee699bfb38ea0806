#pragma once

#include "features/DataSourceType.h"
#include "features/Data_source_impl.h"
#include "features/LayerSource.h"

#include <QPointer>

namespace VexaRuntimeQt {

// A join of two table sources on a key of each. The table sources it reads
// are its Qt children; one that a later reading replaces is deleted then.
class Join_table_data_source_impl : public Data_source_impl
{
    Q_OBJECT

public:
    explicit Join_table_data_source_impl(QObject* parent = nullptr);
    ~Join_table_data_source_impl() override;

    int type() const override;
    // Holds its own copies of both table sources, so it outlives this join.
    Data_source_impl* clone() const override;
    // "leftTableSource" and "rightTableSource" where set, the keys and the
    // join type's name (empty when unset) always.
    QVariantMap to_variant_map() const override;
    void read_variant_map(const QVariantMap& members, int depth) override;

    int join_type() const { return m_join_type; }
    LayerSource* left_table_source() const { return m_left_table_source; }
    LayerSource* right_table_source() const { return m_right_table_source; }

private:
    void read_table_source(const QVariant& value, int depth, QPointer<LayerSource>& side);

    int m_join_type = join_type_unset;
    QString m_left_table_key;
    QPointer<LayerSource> m_left_table_source;
    QString m_right_table_key;
    QPointer<LayerSource> m_right_table_source;
};

} // namespace VexaRuntimeQt
