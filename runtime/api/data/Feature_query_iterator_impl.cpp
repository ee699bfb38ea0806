/*
 * Moves a position back and forth over one sequence made of two lists: ready features first, then
 * ids whose features are built on demand. The position lies between elements, from 0 to size(), so
 * stepping and peeking share the same two end checks. Both go through feature_at, which hides from
 * them where an element comes from.
 */
#include "data/Feature_query_iterator_impl.h"

#include "data/FeatureIteratorType.h"
#include "features/Feature.h"
#include "features/Feature_impl.h"

namespace VexaRuntimeQt {

Feature_query_iterator_impl::Feature_query_iterator_impl(QObject* parent)
    : Feature_iterator_impl(parent)
{ }

Feature_query_iterator_impl::Feature_query_iterator_impl(const QList<Feature*>& features, QObject* parent)
    : Feature_iterator_impl(parent)
    , features_(features)
{ }

// The slots of made_ start null and match id_only_ by index; null means "not built yet".
Feature_query_iterator_impl::Feature_query_iterator_impl(
    const QList<Feature*>& features, const QList<qint64>& id_only, QObject* owner, QObject* parent)
    : Feature_iterator_impl(parent)
    , features_(features)
    , id_only_(id_only)
    , made_(id_only.size(), nullptr)
    , owner_(owner)
{ }

Feature_query_iterator_impl::~Feature_query_iterator_impl() = default;

Feature* Feature_query_iterator_impl::feature_at(qint64 index) const
{
    if (index < features_.size())
        return features_.at(int(index));
    // With 3 ready features, index 4 is slot 1 of the id-only part.
    const int at = int(index - features_.size());
    if (!made_[at]) {
        auto* impl = new Feature_impl();
        impl->set_unique_id(id_only_.at(at));
        // The pointer is kept in its slot, so a second visit gives the same object instead of
        // another child of the owner.
        made_[at] = new Feature(impl, owner_);
    }
    return made_[at];
}

int Feature_query_iterator_impl::iterator_type() const
{
    return FeatureIteratorTypeFeatureQuery;
}

qint64 Feature_query_iterator_impl::size() const
{
    return qint64(features_.size()) + id_only_.size();
}

bool Feature_query_iterator_impl::has_next() const
{
    return position() < size();
}

bool Feature_query_iterator_impl::has_previous() const
{
    return position() > 0;
}

Feature* Feature_query_iterator_impl::next()
{
    if (!has_next())
        return nullptr;
    Feature* feature = feature_at(position());
    step_forward();
    return feature;
}

Feature* Feature_query_iterator_impl::previous()
{
    if (!has_previous())
        return nullptr;
    // Stepping first makes previous() return the element that next() just gave: from position 2 it
    // moves to 1 and returns element 1.
    step_back();
    return feature_at(position());
}

Feature* Feature_query_iterator_impl::peek_next() const
{
    return has_next() ? feature_at(position()) : nullptr;
}

Feature* Feature_query_iterator_impl::peek_previous() const
{
    return has_previous() ? feature_at(position() - 1) : nullptr;
}

qint64 Feature_query_iterator_impl::to_back()
{
    position_.storeRelaxed(int(size()));
    return size();
}

void Feature_query_iterator_impl::to_front()
{
    position_.storeRelaxed(0);
}

} // namespace VexaRuntimeQt
