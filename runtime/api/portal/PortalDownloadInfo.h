#pragma once

#include "portal/PortalInfo.h"
#include "portal/PortalTask.h"

namespace VexaRuntimeQt {

// The portal's description (portals/self or a portal by id) as a PortalInfo.
class PortalDownloadInfo : public PortalTask
{
    Q_OBJECT
public:
    explicit PortalDownloadInfo(QObject* parent = nullptr);

    // A call while a request is in flight is ignored.
    void downloadInfo(
        const QString& portalId = QString(), const QString& culture = QString(), const QString& region = QString());
    PortalInfo info() const;
    void setInfo(const PortalInfo& info);
    void processResponse() override;
};

} // namespace VexaRuntimeQt
