#include "data/GeodatabaseFeatureTableIterator.h"

#include "data/Geodatabase_feature_table_iterator_impl.h"

namespace VexaRuntimeQt {

GeodatabaseFeatureTableIterator::GeodatabaseFeatureTableIterator(QObject* parent)
    : GeodatabaseFeatureTableIterator(new Geodatabase_feature_table_iterator_impl(nullptr), parent)
{ }

GeodatabaseFeatureTableIterator::GeodatabaseFeatureTableIterator(
    FeatureTable* table, const QList<qint64>& ids, QObject* parent)
    : GeodatabaseFeatureTableIterator(new Geodatabase_feature_table_iterator_impl(table, ids, nullptr), parent)
{ }

GeodatabaseFeatureTableIterator::GeodatabaseFeatureTableIterator(
    Geodatabase_feature_table_iterator_impl* impl, QObject* parent)
    : FeatureTableIterator(impl, parent)
{ }

GeodatabaseFeatureTableIterator::~GeodatabaseFeatureTableIterator() = default;

} // namespace VexaRuntimeQt
