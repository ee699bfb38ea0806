#pragma once

#include "portal/PortalItemInfo.h"
#include "portal/PortalTask.h"

namespace VexaRuntimeQt {

// Asks once for the status of a publishing job of an item.
class Portal_check_status : public PortalTask
{
    Q_OBJECT
public:
    explicit Portal_check_status(QObject* parent = nullptr);

    void check(const PortalItemInfo& item, const QString& jobId);
};

} // namespace VexaRuntimeQt
