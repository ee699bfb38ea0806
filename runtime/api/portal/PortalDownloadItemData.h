#pragma once

#include "portal/PortalItemInfo.h"
#include "portal/PortalTask.h"

namespace VexaRuntimeQt {

// An item's data, kept as the response body (or written to the response
// file). Nearly the whole progress follows the download.
class PortalDownloadItemData : public PortalTask
{
    Q_OBJECT
public:
    explicit PortalDownloadItemData(QObject* parent = nullptr);

    // Never refused while busy: the running request is replaced.
    void downloadItemData(const PortalItemInfo& itemInfo);
};

} // namespace VexaRuntimeQt
