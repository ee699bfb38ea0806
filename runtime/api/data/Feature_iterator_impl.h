#pragma once

#include "core/Object_impl.h"

namespace VexaRuntimeQt {

// Base of the iterators' implementations; it iterates over nothing.
class Feature_iterator_impl : public Object_impl
{
    Q_OBJECT

public:
    explicit Feature_iterator_impl(QObject* parent = nullptr);
    ~Feature_iterator_impl() override;

    // A FeatureIteratorType code.
    virtual int iterator_type() const;
};

} // namespace VexaRuntimeQt
