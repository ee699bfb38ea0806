/*
 * Holds a list of records and the index of the one to hand out next. has_next compares that index
 * with the list's size, next returns a record and steps on, and to_front starts over with the same
 * records.
 */
#include "data/Aggregate_feature_iterator_impl.h"

#include "data/FeatureIteratorType.h"

namespace VexaRuntimeQt {

Aggregate_feature_iterator_impl::Aggregate_feature_iterator_impl(QObject* parent)
    : Feature_iterator_impl(parent)
{ }

Aggregate_feature_iterator_impl::Aggregate_feature_iterator_impl(const QList<QVariantMap>& records, QObject* parent)
    : Feature_iterator_impl(parent)
    , records_(records)
{ }

Aggregate_feature_iterator_impl::~Aggregate_feature_iterator_impl() = default;

int Aggregate_feature_iterator_impl::iterator_type() const
{
    return FeatureIteratorTypeAggregateFeature;
}

bool Aggregate_feature_iterator_impl::has_next() const
{
    return position_.loadRelaxed() < records_.size();
}

QVariantMap Aggregate_feature_iterator_impl::next()
{
    if (!has_next())
        return QVariantMap();
    // Yields the index from before the step: with two records the calls read 0 and 1, and the
    // third stops at the test above.
    return records_.at(position_.fetchAndAddRelaxed(1));
}

void Aggregate_feature_iterator_impl::to_front()
{
    position_.storeRelaxed(0);
}

} // namespace VexaRuntimeQt
