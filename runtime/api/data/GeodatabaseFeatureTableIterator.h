#pragma once

#include "data/FeatureTableIterator.h"

namespace VexaRuntimeQt {

class Geodatabase_feature_table_iterator_impl;

// Walks the rows of a geodatabase table by ids or over a query's cursor.
class GeodatabaseFeatureTableIterator : public FeatureTableIterator
{
    Q_OBJECT

public:
    explicit GeodatabaseFeatureTableIterator(QObject* parent = nullptr);
    GeodatabaseFeatureTableIterator(FeatureTable* table, const QList<qint64>& ids, QObject* parent = nullptr);
    GeodatabaseFeatureTableIterator(Geodatabase_feature_table_iterator_impl* impl, QObject* parent);
    ~GeodatabaseFeatureTableIterator() override;
};

} // namespace VexaRuntimeQt
