#pragma once

#include "portal/PortalTask.h"

#include <QUrl>

namespace VexaRuntimeQt {

class UserCredentials;

// Asks the application for a user's OAuth authorisation code through the
// identity manager's oAuthCodeRequired, and completes when the code for this
// portal's authorize URL arrives.
class Portal_check_oauth_code : public PortalTask
{
    Q_OBJECT
public:
    explicit Portal_check_oauth_code(QObject* parent = nullptr);

    // Completes at once when the portal's credentials hold a code; fails
    // with "Invalid OAuth auth code" (8) when nobody listens for the question.
    void start(UserCredentials* credentials);

    // The portal's https URL, "/sharing/oauth2/authorize" and the query
    // client_id, response_type=code and redirect_uri.
    QUrl authorize_url() const;

public slots:
    void on_auth_code_complete(const QString& url, const QString& code);
};

} // namespace VexaRuntimeQt
