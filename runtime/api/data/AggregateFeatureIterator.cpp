/*
 * Offers a forward walk over statistics records by passing calls to an
 * Aggregate_feature_iterator_impl. Two constructors make that implementation and delegate to the
 * third, which hands it to the base class for ownership. The position lives in the implementation,
 * so next and reset move the same one.
 */
#include "data/AggregateFeatureIterator.h"

#include "data/Aggregate_feature_iterator_impl.h"

namespace VexaRuntimeQt {

AggregateFeatureIterator::AggregateFeatureIterator(QObject* parent)
    : AggregateFeatureIterator(new Aggregate_feature_iterator_impl(nullptr), parent)
{ }

AggregateFeatureIterator::AggregateFeatureIterator(const QList<QVariantMap>& records, QObject* parent)
    : AggregateFeatureIterator(new Aggregate_feature_iterator_impl(records, nullptr), parent)
{ }

AggregateFeatureIterator::AggregateFeatureIterator(Aggregate_feature_iterator_impl* impl, QObject* parent)
    : FeatureIterator(impl, parent)
{ }

AggregateFeatureIterator::~AggregateFeatureIterator() = default;

// Made only over an Aggregate_feature_iterator_impl.
Aggregate_feature_iterator_impl* AggregateFeatureIterator::aggregate_impl() const
{
    return static_cast<Aggregate_feature_iterator_impl*>(get_impl());
}

bool AggregateFeatureIterator::hasNext() const
{
    return aggregate_impl()->has_next();
}

QVariantMap AggregateFeatureIterator::next()
{
    return aggregate_impl()->next();
}

// The total number of records, which does not shrink as next moves on.
qint64 AggregateFeatureIterator::size() const
{
    return aggregate_impl()->size();
}

void AggregateFeatureIterator::reset()
{
    aggregate_impl()->to_front();
}

} // namespace VexaRuntimeQt
