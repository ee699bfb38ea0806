#pragma once

#include "portal/PortalTask.h"

#include <QUrl>

namespace VexaRuntimeQt {

class UserCredentials;

// Makes sure the credentials hold an OAuth authorisation code, asking the
// application through the identity manager when they do not.
class Portal_check_oauth_code : public PortalTask
{
    Q_OBJECT
public:
    explicit Portal_check_oauth_code(QObject* parent = nullptr);

    void start(UserCredentials* credentials);
    // The portal's authorize page for the credentials' client.
    QUrl authorizeUrl() const;

public slots:
    // The application's answer for the authorize page `url`.
    void on_auth_code_complete(const QString& url, const QString& code);
};

} // namespace VexaRuntimeQt
