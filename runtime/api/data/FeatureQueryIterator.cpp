/*
 * Offers a two-way walk over a feature list and keeps no position of its own: each step, look or
 * jump is passed to the Feature_query_iterator_impl. Two constructors make that implementation and
 * delegate to the third, which hands it to the base class for ownership.
 */
#include "data/FeatureQueryIterator.h"

#include "data/Feature_query_iterator_impl.h"

namespace VexaRuntimeQt {

FeatureQueryIterator::FeatureQueryIterator(QObject* parent)
    : FeatureQueryIterator(new Feature_query_iterator_impl(nullptr), parent)
{ }

FeatureQueryIterator::FeatureQueryIterator(const QList<Feature*>& features, QObject* parent)
    : FeatureQueryIterator(new Feature_query_iterator_impl(features, nullptr), parent)
{ }

FeatureQueryIterator::FeatureQueryIterator(Feature_query_iterator_impl* impl, QObject* parent)
    : FeatureIterator(impl, parent)
{ }

FeatureQueryIterator::~FeatureQueryIterator() = default;

// Made only over a Feature_query_iterator_impl (the constructors above).
Feature_query_iterator_impl* FeatureQueryIterator::query_impl() const
{
    // The cast is not checked at run time; it relies on the base class returning the very object
    // the constructor passed in.
    return static_cast<Feature_query_iterator_impl*>(get_impl());
}

// The header's size() calls this virtual method, so a subclass that overrides count changes both.
qint64 FeatureQueryIterator::count() const
{
    return query_impl()->size();
}

bool FeatureQueryIterator::hasNext() const
{
    return query_impl()->has_next();
}

bool FeatureQueryIterator::hasPrevious() const
{
    return query_impl()->has_previous();
}

Feature* FeatureQueryIterator::next()
{
    return query_impl()->next();
}

Feature* FeatureQueryIterator::previous()
{
    return query_impl()->previous();
}

// Const, unlike next: looking ahead leaves the position where it is.
Feature* FeatureQueryIterator::peekNext() const
{
    return query_impl()->peek_next();
}

Feature* FeatureQueryIterator::peekPrevious() const
{
    return query_impl()->peek_previous();
}

qint64 FeatureQueryIterator::toBack()
{
    return query_impl()->to_back();
}

void FeatureQueryIterator::toFront()
{
    query_impl()->to_front();
}

} // namespace VexaRuntimeQt
