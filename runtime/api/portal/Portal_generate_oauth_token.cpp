#include "portal/Portal_generate_oauth_token.h"

#include "network/AuthenticationType.h"
#include "network/IdentityManager.h"
#include "network/OAuthClientInfo.h"
#include "network/OAuthMode.h"
#include "network/UserCredentials.h"
#include "network/token_answer.h"
#include "portal/Portal.h"
#include "portal/portal_enumerations.h"
#include "portal/portal_errors.h"
#include "vocabulary/portal_rest_keys.h"
#include "vocabulary/portal_rest_paths.h"
#include "vocabulary/portal_value_texts.h"

namespace VexaRuntimeQt {

namespace {

QUrl over_https(QUrl url)
{
    url.setScheme(QStringLiteral("https"));
    return url;
}

} // namespace

Portal_generate_oauth_token::Portal_generate_oauth_token(QObject* parent)
    : PortalTask(parent)
{
    set_token_refresh_enabled(false);
}

void Portal_generate_oauth_token::start(UserCredentials* credentials)
{
    if (!portal() || portal()->url().isEmpty() || !credentials) {
        fail(portal_error(portal_error_invalid_portal));
        return;
    }
    reset();
    setRequestMethod(PortalRequestMethodPost);
    const OAuthClientInfo info = credentials->oAuthClientInfo();
    PortalRestValue request;
    request.item(portal_key::client_id).setString(info.clientId());
    if (!info.clientSecret().isEmpty())
        request.item(portal_key::client_secret).setString(info.clientSecret());
    if (!credentials->refresh_token().isEmpty()) {
        setUrl(over_https(QUrl(credentials->tokenServiceUrl())));
        request.item(portal_key::grant_type).setString(portal_value::refresh_token);
        request.item(portal_key::refresh_token).setString(credentials->refresh_token());
    } else {
        setUrl(over_https(portal()->url()));
        setRequestPath(portal_oauth_token_path());
        if (info.oAuthMode() == OAuthModeUser) {
            request.item(portal_key::grant_type).setString(portal_value::authorization_code);
            request.item(portal_key::code).setString(credentials->oauth_code());
            request.item(portal_key::redirect_uri).setString(info.redirectUri());
        } else if (info.oAuthMode() == OAuthModeApp) {
            request.item(portal_key::grant_type).setString(portal_value::client_credentials);
        } else {
            fail(portal_error(portal_error_invalid_oauth_mode));
            return;
        }
    }
    request.item(portal_key::f).setString(portal_value::json);
    setParameters(request);
    send(portal()->network_access_manager(), QString());
}

void Portal_generate_oauth_token::storeInto(UserCredentials* credentials) const
{
    if (!credentials || !portal())
        return;
    const OAuthClientInfo info = credentials->oAuthClientInfo();
    const Token_answer answer = read_token_answer(responseText().toUtf8(), true, info.clientId());
    if (!answer.user_name.isEmpty())
        credentials->set_user_name(answer.user_name);
    credentials->setToken(answer.token, info.clientId(), answer.expiry);
    const QString portal_url = portal()->url().toString();
    credentials->setTokenServiceUrl(QUrl(portal_url + portal_oauth_token_path()));
    // A refresh answers no new refresh token: the one held stays valid.
    if (!answer.refresh_token.isEmpty())
        credentials->set_refresh_token(answer.refresh_token);
    if (!answer.device_id.isEmpty())
        credentials->set_device_id(answer.device_id);
    credentials->set_sharing_url(QUrl(portal_url + QLatin1String(portal_segment::sharing)));
    credentials->set_type(AuthenticationTypeToken);
    credentials->set_ssl_required(answer.ssl_required);
    if (IdentityManager::autoCacheCredentials())
        IdentityManager::setCredential(credentials, QUrl(credentials->owning_system_url()));
}

} // namespace VexaRuntimeQt
