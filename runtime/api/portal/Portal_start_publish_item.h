#pragma once

#include "portal/PortalPublishItemParameters.h"
#include "portal/PortalServiceInfo.h"
#include "portal/PortalTask.h"

#include <QList>

namespace VexaRuntimeQt {

// Sends the request that publishes an uploaded item; the reply lists the
// services being made and their jobs.
class Portal_start_publish_item : public PortalTask
{
    Q_OBJECT
public:
    explicit Portal_start_publish_item(QObject* parent = nullptr);

    void start(const PortalPublishItemParameters& parameters);
    QList<PortalServiceInfo> services() const;
};

} // namespace VexaRuntimeQt
