#include "portal/Portal_check_oauth_code.h"

#include "network/IdentityManager.h"
#include "network/Identity_manager_impl.h"
#include "network/OAuthClientInfo.h"
#include "network/UserCredentials.h"
#include "portal/Portal.h"
#include "portal/portal_enumerations.h"
#include "portal/portal_errors.h"
#include "portal/portal_task_requests.h"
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

void Portal_check_oauth_code::start(UserCredentials* credentials)
{
    if (!portal_task_has_portal(*this))
        return;
    reset();
    UserCredentials* held = portal()->credentials();
    if (held && !held->oauth_code().isEmpty()) {
        setReadyState(PortalReadyStateComplete);
        return;
    }
    if (!credentials || !IdentityManager::hasOAuthCodeReceiver()) {
        fail(portal_error(portal_error_invalid_oauth_code));
        return;
    }
    setReadyState(PortalReadyStateLoading);
    QMetaObject::invokeMethod(IdentityManager::instance(), "oAuthCodeRequired", Qt::AutoConnection,
        Q_ARG(QString, authorizeUrl().toString()));
}

QUrl Portal_check_oauth_code::authorizeUrl() const
{
    if (!portal())
        return QUrl();
    QUrl base = portal()->url();
    base.setScheme(QStringLiteral("https"));
    QUrl address = portal_endpoint_url(base, portal_oauth_authorize_path());
    const OAuthClientInfo info = portal()->credentials()->oAuthClientInfo();
    QUrlQuery query;
    query.addQueryItem(portal_key::client_id, info.clientId());
    query.addQueryItem(portal_key::response_type, portal_value::code);
    query.addQueryItem(portal_key::redirect_uri, info.redirectUri());
    address.setQuery(query);
    return address;
}

void Portal_check_oauth_code::on_auth_code_complete(const QString& url, const QString& code)
{
    // Only a task that asked waits for an answer: the identity manager
    // tells every task of every portal.
    if (!portal_task_is_busy(*this))
        return;
    if (!portal_task_has_portal(*this))
        return;
    // Answers for other pages belong to other sign-ins.
    if (url.compare(authorizeUrl().toString(), Qt::CaseInsensitive) != 0)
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
