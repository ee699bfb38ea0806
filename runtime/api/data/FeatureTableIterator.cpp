/*
 * Answers the public iterator's table and id questions by forwarding each to the implementation,
 * reached by downcasting the pointer that the base class holds.
 */
#include "data/FeatureTableIterator.h"

#include "data/Feature_table_iterator_impl.h"

namespace VexaRuntimeQt {

FeatureTableIterator::FeatureTableIterator(Feature_table_iterator_impl* impl, QObject* parent)
    : FeatureQueryIterator(impl, parent)
{ }

FeatureTableIterator::~FeatureTableIterator() = default;

// Made only over a Feature_table_iterator_impl.
Feature_table_iterator_impl* FeatureTableIterator::table_impl() const
{
    // The unchecked cast is valid because the constructor accepts no other implementation type.
    return static_cast<Feature_table_iterator_impl*>(get_impl());
}

FeatureTable* FeatureTableIterator::featureTable() const
{
    return table_impl()->feature_table();
}

QList<qint64> FeatureTableIterator::featureIds() const
{
    return table_impl()->feature_ids();
}

} // namespace VexaRuntimeQt
