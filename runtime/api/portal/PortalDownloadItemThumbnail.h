#pragma once

#include "portal/PortalItemInfo.h"
#include "portal/PortalTask.h"

namespace VexaRuntimeQt {

// An item's thumbnail image, kept as the response body.
class PortalDownloadItemThumbnail : public PortalTask
{
    Q_OBJECT
public:
    explicit PortalDownloadItemThumbnail(QObject* parent = nullptr);

    void downloadItemThumbnail(const PortalItemInfo& itemInfo);
};

} // namespace VexaRuntimeQt
