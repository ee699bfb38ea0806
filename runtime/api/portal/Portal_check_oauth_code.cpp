#include "portal/Portal_check_oauth_code.h"

#include "network/IdentityManager.h"
#include "network/Identity_manager_impl.h"
#include "network/OAuthClientInfo.h"
#include "network/UserCredentials.h"
#include "portal/Portal.h"
#include "portal/portal_errors.h"
#include "vocabulary/portal_rest_keys.h"
#include "vocabulary/portal_rest_paths.h"
#include "vocabulary/portal_value_texts.h"

#include <QMetaObject>
#include <QUrlQuery>

namespace VexaRuntimeQt {

Portal_check_oauth_code::Portal_check_oauth_code(QObject* parent)
    : PortalTask(parent)
{
    connect(IdentityManager::instance()->impl(), &Identity_manager_impl::oauth_code_complete, this,
        &Portal_check_oauth_code::on_auth_code_complete);
}

QUrl Portal_check_oauth_code::authorize_url() const
{
    if (!portal() || portal()->url().isEmpty())
        return QUrl();
    QUrl base = portal()->url();
    base.setScheme(QStringLiteral("https"));
    QUrl url = portal_endpoint_url(base, portal_oauth_authorize_path());
    const OAuthClientInfo info = portal()->credentials()->oAuthClientInfo();
    QUrlQuery query;
    query.addQueryItem(portal_key::client_id, info.clientId());
    query.addQueryItem(portal_key::response_type, portal_value::code);
    query.addQueryItem(portal_key::redirect_uri, info.redirectUri());
    url.setQuery(query);
    return url;
}

void Portal_check_oauth_code::start(UserCredentials*)
{
    if (!portal() || portal()->url().isEmpty()) {
        fail(portal_error(portal_error_invalid_portal));
        return;
    }
    if (!portal()->credentials()->oauth_code().isEmpty()) {
        setReadyState(PortalReadyStateComplete);
        return;
    }
    if (!IdentityManager::hasOAuthCodeReceiver()) {
        fail(portal_error(portal_error_invalid_oauth_code));
        return;
    }
    setReadyState(PortalReadyStateLoading);
    const QString url = authorize_url().toString();
    IdentityManager* manager = IdentityManager::instance();
    QMetaObject::invokeMethod(manager, [manager, url] { emit manager->oAuthCodeRequired(url); });
}

void Portal_check_oauth_code::on_auth_code_complete(const QString& url, const QString& code)
{
    // Every waiting request hears every answer: only this portal's counts,
    // and only while this task waits for one.
    if (readyState() != PortalReadyStateLoading)
        return;
    if (!portal() || portal()->url().isEmpty()) {
        fail(portal_error(portal_error_invalid_portal));
        return;
    }
    if (url.compare(authorize_url().toString(), Qt::CaseInsensitive) != 0)
        return;
    reset();
    if (code.isEmpty()) {
        fail(portal_error(portal_error_invalid_oauth_code));
        return;
    }
    portal()->credentials()->set_oauth_code(code);
    setReadyState(PortalReadyStateComplete);
}

} // namespace VexaRuntimeQt
