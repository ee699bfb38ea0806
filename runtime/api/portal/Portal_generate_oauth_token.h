#pragma once

#include "portal/PortalTask.h"

namespace VexaRuntimeQt {

class UserCredentials;

// An OAuth token request: a refresh with the credentials' refresh token, or
// for a user's authorisation code or the application's client credentials.
// Posted over https without a token.
class Portal_generate_oauth_token : public PortalTask
{
    Q_OBJECT
public:
    explicit Portal_generate_oauth_token(QObject* parent = nullptr);

    void start(UserCredentials* credentials);
    // The answer's token and what comes with it, into the credentials.
    void storeInto(UserCredentials* credentials) const;
};

} // namespace VexaRuntimeQt
