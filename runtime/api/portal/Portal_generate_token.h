#pragma once

#include "portal/PortalTask.h"

#include <QDateTime>
#include <QUrl>

namespace VexaRuntimeQt {

class UserCredentials;

// A token for a user name and password, asked of the token service.
class Portal_generate_token : public PortalTask
{
    Q_OBJECT
public:
    explicit Portal_generate_token(QObject* parent = nullptr);

    // Posted without a token; the password goes over https only (an http
    // token service is asked on https at the same host and port).
    void start(const QUrl& tokenServicesUrl, UserCredentials* credentials, const QUrl& referer);
    QString token() const;
    QDateTime expires() const;
    bool ssl() const;
    // The answer's token, with the token service as referer, into the
    // credentials (and the identity manager's cache when it caches).
    void storeInto(UserCredentials* credentials) const;
};

} // namespace VexaRuntimeQt
