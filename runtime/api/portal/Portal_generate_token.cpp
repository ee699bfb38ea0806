#include "portal/Portal_generate_token.h"

#include "network/AuthenticationType.h"
#include "network/IdentityManager.h"
#include "network/UserCredentials.h"
#include "portal/Portal.h"
#include "portal/portal_enumerations.h"
#include "portal/portal_errors.h"
#include "portal/portal_task_requests.h"
#include "vocabulary/portal_rest_keys.h"
#include "vocabulary/portal_value_texts.h"

namespace VexaRuntimeQt {

Portal_generate_token::Portal_generate_token(QObject* parent)
    : PortalTask(parent)
{ }

void Portal_generate_token::start(const QUrl& tokenServicesUrl, UserCredentials* credentials, const QUrl& referer)
{
    if (!portal_task_has_portal(*this))
        return;
    reset();
    setRequestMethod(PortalRequestMethodPost);
    QUrl address = tokenServicesUrl;
    address.setScheme(QStringLiteral("https"));
    setUrl(address);
    PortalRestValue request;
    if (credentials) {
        request.item(portal_key::username).setString(credentials->userName());
        request.item(portal_key::password).setString(credentials->password());
    }
    request.item(portal_key::referer).setString(referer.toString());
    request.item(portal_key::f).setString(portal_value::json);
    setParameters(request);
    send(portal()->network_access_manager(), QString());
}

QString Portal_generate_token::token() const
{
    return responseValue().item(portal_key::token).toString();
}

QDateTime Portal_generate_token::expires() const
{
    const qint64 milliseconds = responseValue().item(portal_key::expires).toInt64(-1);
    return milliseconds < 0 ? QDateTime() : QDateTime::fromMSecsSinceEpoch(milliseconds, Qt::UTC);
}

bool Portal_generate_token::ssl() const
{
    return responseValue().item(portal_key::ssl).toBool(false);
}

void Portal_generate_token::storeInto(UserCredentials* credentials) const
{
    if (!credentials)
        return;
    credentials->setToken(token(), url().toString(), expires());
    credentials->set_type(AuthenticationTypeToken);
    credentials->set_ssl_required(ssl());
    if (IdentityManager::autoCacheCredentials())
        IdentityManager::setCredential(credentials, QUrl(credentials->owning_system_url()));
}

} // namespace VexaRuntimeQt
