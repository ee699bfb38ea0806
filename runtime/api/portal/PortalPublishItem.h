#pragma once

#include "portal/PortalPublishItemParameters.h"
#include "portal/PortalServiceInfo.h"
#include "portal/PortalTask.h"
#include "portal/portal_enumerations.h"

#include <QList>

namespace VexaRuntimeQt {

class Portal_publish_item_impl;

// Publishes an uploaded item as a hosted service and follows the job until
// the portal reports it done, failed or given up on.
class PortalPublishItem : public PortalTask
{
    Q_OBJECT
public:
    explicit PortalPublishItem(QObject* parent = nullptr);

    void publishItem(const PortalPublishItemParameters& parameters);
    QList<PortalServiceInfo> services() const;
    // The job's last reported status; unknown before the first status reply.
    PortalStatus status() const;

private:
    Portal_publish_item_impl* m_job;
};

} // namespace VexaRuntimeQt
