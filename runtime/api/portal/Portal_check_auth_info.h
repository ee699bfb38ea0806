#pragma once

#include "portal/PortalTask.h"

#include <QUrl>

namespace VexaRuntimeQt {

// Sign-in's second step: how the portal authenticates, its token service
// and the system that owns its tokens.
class Portal_check_auth_info : public PortalTask
{
    Q_OBJECT
public:
    explicit Portal_check_auth_info(QObject* parent = nullptr);

    void start();
    QUrl tokenServicesUrl() const;
    QUrl owningSystemUrl() const;
};

} // namespace VexaRuntimeQt
