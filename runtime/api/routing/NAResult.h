#pragma once

#include "core/Object.h"
#include "routing/NAMessage.h"

#include <QList>

namespace VexaRuntimeQt {

class FeatureSet;
class NA_result_impl;

// Base of the solve results: barriers and messages. Takes the implementation
// its subclass made (without parent) as its Qt child.
class NAResult : public Object
{
    Q_OBJECT

public:
    ~NAResult() override;

    // The point, polyline and polygon barriers in one set; null without any.
    virtual FeatureSet* barriers() const;
    virtual FeatureSet* pointBarriers() const;
    virtual FeatureSet* polylineBarriers() const;
    virtual FeatureSet* polygonBarriers() const;
    virtual QList<NAMessage> messages() const;

    // For the API's other packages.
    NA_result_impl* get_impl() const { return m_impl; }

protected:
    NAResult(NA_result_impl* impl, QObject* parent);

private:
    NA_result_impl* m_impl;
};

} // namespace VexaRuntimeQt
