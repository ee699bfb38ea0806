#pragma once

#include "core/Object.h"

#include <QString>

namespace VexaRuntimeQt {

class NA_features_impl;

// Base of the input collections of a solve. Takes the implementation its
// subclass made (without parent) as its Qt child.
class NAFeatures : public Object
{
    Q_OBJECT

public:
    NAFeatures(NA_features_impl* impl, QObject* parent);
    ~NAFeatures() override;

    // The value the routing services read for this collection.
    virtual QString json() const;

    // For the API's other packages.
    NA_features_impl* get_impl() const { return m_impl; }

private:
    NA_features_impl* m_impl;
};

} // namespace VexaRuntimeQt
