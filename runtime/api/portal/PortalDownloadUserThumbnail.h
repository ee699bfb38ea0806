#pragma once

#include "portal/PortalTask.h"
#include "portal/PortalUserInfo.h"

namespace VexaRuntimeQt {

// A user's picture, kept as the response body.
class PortalDownloadUserThumbnail : public PortalTask
{
    Q_OBJECT
public:
    explicit PortalDownloadUserThumbnail(QObject* parent = nullptr);

    void downloadUserThumbnail(const PortalUserInfo& userInfo);
};

} // namespace VexaRuntimeQt
