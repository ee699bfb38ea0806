#pragma once

#include "portal/PortalGroupInfo.h"
#include "portal/PortalTask.h"

namespace VexaRuntimeQt {

// A group's description.
class PortalDownloadGroupInfo : public PortalTask
{
    Q_OBJECT
public:
    explicit PortalDownloadGroupInfo(QObject* parent = nullptr);

    void downloadGroupInfo(const QString& groupId);
    PortalGroupInfo groupInfo() const;
    void setGroupInfo(const PortalGroupInfo& info);
    void processResponse() override;
};

} // namespace VexaRuntimeQt
