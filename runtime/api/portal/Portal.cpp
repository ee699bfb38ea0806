#include "portal/Portal.h"

#include "network/UserCredentials.h"
#include "portal/PortalDownloadInfo.h"
#include "portal/Portal_impl.h"
#include "portal/Portal_sign_in.h"
#include "portal/portal_enumerations.h"

#include <QNetworkReply>

namespace VexaRuntimeQt {

Portal::Portal(QObject* parent)
    : Object(parent)
    , m_impl(new Portal_impl(this))
{
    relay_signal(m_impl, &Portal_impl::ssl_errors, this, &Portal::sslErrors);
    m_impl->sign_in = new Portal_sign_in(this, m_impl);
    relay_signal(m_impl->sign_in, &PortalTask::requestComplete, this, &Portal::signInComplete);
    relay_signal(m_impl->sign_in, &PortalTask::requestError, this, &Portal::signInError);
    relay_signal(m_impl->sign_in, &Portal_sign_in::signed_in_changed, this, &Portal::signedInChanged);
}

Portal::Portal(const QUrl& url, QObject* parent)
    : Portal(parent)
{
    m_impl->url = url;
}

Portal::~Portal() = default;

QUrl Portal::url() const
{
    return m_impl->url;
}

void Portal::setUrl(const QUrl& url)
{
    m_impl->url = url;
}

UserCredentials* Portal::credentials() const
{
    return m_impl->credentials ? m_impl->credentials.data() : m_impl->own_credentials;
}

void Portal::setCredentials(UserCredentials* credentials)
{
    m_impl->credentials = credentials ? credentials : m_impl->own_credentials;
}

void Portal::signIn()
{
    m_impl->sign_in->sign_in();
}

void Portal::signOut()
{
    m_impl->sign_in->sign_out();
}

bool Portal::signedIn() const
{
    return !credentials()->token().isEmpty();
}

QString Portal::token() const
{
    return m_impl->sign_in->token();
}

void Portal::setToken(const QString& token)
{
    m_impl->sign_in->set_token(token);
}

QDateTime Portal::expires() const
{
    return m_impl->sign_in->expires();
}

void Portal::setExpires(const QDateTime& expires)
{
    m_impl->sign_in->set_expires(expires);
}

QString Portal::currentVersion() const
{
    return m_impl->sign_in->current_version();
}

bool Portal::sslRequired() const
{
    if (credentials()->sslRequired())
        return true;
    // A token the chain sends travels over https, whatever the portal's URL.
    return m_impl->sign_in->readyState() == PortalReadyStateLoading && !token().isEmpty();
}

PortalInfo Portal::portalInfo() const
{
    return m_impl->sign_in->info_task()->info();
}

QString Portal::json() const
{
    return m_impl->sign_in->json();
}

void Portal::setJson(const QString& json)
{
    m_impl->sign_in->set_json(json);
}

PortalUserInfo Portal::user() const
{
    return m_impl->user;
}

QNetworkAccessManager* Portal::network_access_manager() const
{
    return m_impl->access_manager;
}

void Portal::set_user(const PortalUserInfo& user)
{
    m_impl->user = user;
}

} // namespace VexaRuntimeQt
