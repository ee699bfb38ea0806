/*
 * Supplies the default kind for the iterators' implementations, a "no type" code that a subclass
 * overrides with its own.
 */
#include "data/Feature_iterator_impl.h"

#include "data/FeatureIteratorType.h"

namespace VexaRuntimeQt {

Feature_iterator_impl::Feature_iterator_impl(QObject* parent)
    : Object_impl(parent)
{ }

Feature_iterator_impl::~Feature_iterator_impl() = default;

int Feature_iterator_impl::iterator_type() const
{
    return FeatureIteratorTypeNoType;
}

} // namespace VexaRuntimeQt
