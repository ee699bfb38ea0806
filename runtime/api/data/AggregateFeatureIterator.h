#pragma once

#include "data/FeatureIterator.h"

#include <QList>
#include <QVariantMap>

namespace VexaRuntimeQt {

class Aggregate_feature_iterator_impl;

// Walks the attribute records of a statistics query.
class AggregateFeatureIterator : public FeatureIterator
{
    Q_OBJECT

public:
    explicit AggregateFeatureIterator(QObject* parent = nullptr);
    AggregateFeatureIterator(const QList<QVariantMap>& records, QObject* parent = nullptr);
    AggregateFeatureIterator(Aggregate_feature_iterator_impl* impl, QObject* parent);
    ~AggregateFeatureIterator() override;

    bool hasNext() const;
    // An empty map past the end.
    QVariantMap next();
    qint64 size() const;
    void reset();

private:
    Aggregate_feature_iterator_impl* aggregate_impl() const;
};

} // namespace VexaRuntimeQt
