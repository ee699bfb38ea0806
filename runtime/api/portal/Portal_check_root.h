#pragma once

#include "portal/PortalTask.h"

#include <QString>

namespace VexaRuntimeQt {

// The first step of sign-in: the REST root and the portal's version.
class Portal_check_root : public PortalTask
{
    Q_OBJECT
public:
    explicit Portal_check_root(QObject* parent = nullptr);

    void start();
    QString currentVersion() const;
};

} // namespace VexaRuntimeQt
