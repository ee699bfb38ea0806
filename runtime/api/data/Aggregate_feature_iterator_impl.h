#pragma once

#include "data/Feature_iterator_impl.h"

#include <QAtomicInt>
#include <QList>
#include <QVariantMap>

namespace VexaRuntimeQt {

// A position over the attribute records of a statistics query.
class Aggregate_feature_iterator_impl : public Feature_iterator_impl
{
    Q_OBJECT

public:
    explicit Aggregate_feature_iterator_impl(QObject* parent = nullptr);
    Aggregate_feature_iterator_impl(const QList<QVariantMap>& records, QObject* parent);
    ~Aggregate_feature_iterator_impl() override;

    int iterator_type() const override;
    bool has_next() const;
    // An empty map past the end.
    QVariantMap next();
    void to_front();
    qint64 size() const { return records_.size(); }

private:
    QList<QVariantMap> records_;
    QAtomicInt position_ { 0 };
};

} // namespace VexaRuntimeQt
