#pragma once

#include "core/Object.h"

namespace VexaRuntimeQt {

class Feature_iterator_impl;

// Base of the iterators over a result's features or records. Owns its
// implementation as its Qt child.
class FeatureIterator : public Object
{
    Q_OBJECT

public:
    // Takes the implementation (made without parent) as its child.
    FeatureIterator(Feature_iterator_impl* impl, QObject* parent);
    ~FeatureIterator() override;

    // A FeatureIteratorType code.
    virtual int iteratorType() const;

    // For the API's other packages.
    Feature_iterator_impl* get_impl() const { return m_impl; }

private:
    Feature_iterator_impl* m_impl;
};

} // namespace VexaRuntimeQt
