#pragma once

#include "data/FeatureQueryIterator.h"

#include <QList>

namespace VexaRuntimeQt {

class FeatureTable;
class Feature_table_iterator_impl;

// Walks the rows of a table by their ids.
class FeatureTableIterator : public FeatureQueryIterator
{
    Q_OBJECT

public:
    FeatureTableIterator(Feature_table_iterator_impl* impl, QObject* parent);
    ~FeatureTableIterator() override;

    virtual FeatureTable* featureTable() const;
    // The ids that name rows, in the table's order.
    virtual QList<qint64> featureIds() const;

private:
    Feature_table_iterator_impl* table_impl() const;
};

} // namespace VexaRuntimeQt
