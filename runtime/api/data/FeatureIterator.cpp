/*
 * Holds an iterator's implementation and ties its lifetime to the iterator.
 */
#include "data/FeatureIterator.h"

#include "data/Feature_iterator_impl.h"

namespace VexaRuntimeQt {

FeatureIterator::FeatureIterator(Feature_iterator_impl* impl, QObject* parent)
    : Object(parent)
    , m_impl(impl)
{
    // As a child it is deleted by QObject's destructor; impl must not be null.
    m_impl->setParent(this);
}

FeatureIterator::~FeatureIterator() = default;

int FeatureIterator::iteratorType() const
{
    return m_impl->iterator_type();
}

} // namespace VexaRuntimeQt
