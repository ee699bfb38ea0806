#pragma once

#include "portal/PortalTask.h"

namespace VexaRuntimeQt {

// Removes a portal resource by its key.
class PortalRemoveResource : public PortalTask
{
    Q_OBJECT
public:
    explicit PortalRemoveResource(QObject* parent = nullptr);

    void removeResource(const QString& key);
    // The reply's "success", true when absent; false after a failure.
    bool success() const;
    void setSuccess(bool success);
};

} // namespace VexaRuntimeQt
