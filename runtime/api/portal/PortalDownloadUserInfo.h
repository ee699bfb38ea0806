#pragma once

#include "portal/PortalTask.h"
#include "portal/PortalUserInfo.h"

namespace VexaRuntimeQt {

// A user's description, or the signed-in user's for an empty name.
class PortalDownloadUserInfo : public PortalTask
{
    Q_OBJECT
public:
    explicit PortalDownloadUserInfo(QObject* parent = nullptr);

    void downloadUserInfo(const QString& username = QString());
    PortalUserInfo userInfo() const;
    void setUserInfo(const PortalUserInfo& info);
    void processResponse() override;
};

} // namespace VexaRuntimeQt
