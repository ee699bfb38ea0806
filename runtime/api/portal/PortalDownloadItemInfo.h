#pragma once

#include "portal/PortalItemInfo.h"
#include "portal/PortalTask.h"

namespace VexaRuntimeQt {

// An item's description.
class PortalDownloadItemInfo : public PortalTask
{
    Q_OBJECT
public:
    explicit PortalDownloadItemInfo(QObject* parent = nullptr);

    void downloadItemInfo(const QString& itemId);
    PortalItemInfo itemInfo() const;
    void setItemInfo(const PortalItemInfo& info);
    void processResponse() override;
};

} // namespace VexaRuntimeQt
