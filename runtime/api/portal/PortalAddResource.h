#pragma once

#include "portal/PortalAddResourceParameters.h"
#include "portal/PortalTask.h"

namespace VexaRuntimeQt {

// Adds a resource to the portal, from text or a file.
class PortalAddResource : public PortalTask
{
    Q_OBJECT
public:
    explicit PortalAddResource(QObject* parent = nullptr);

    void addResource(const PortalAddResourceParameters& parameters);
    // The reply's "success", true when absent; false after a failure.
    bool success() const;
    void setSuccess(bool success);
};

} // namespace VexaRuntimeQt
