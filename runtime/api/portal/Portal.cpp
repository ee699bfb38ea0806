#include "portal/Portal.h"

#include "network/UserCredentials.h"
#include "portal/Portal_impl.h"

#include <QNetworkReply>

namespace VexaRuntimeQt {

Portal::Portal(QObject* parent)
    : Object(parent)
    , m_impl(new Portal_impl(this))
{
    relay_signal(m_impl, &Portal_impl::ssl_errors, this, &Portal::sslErrors);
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

QString Portal::token() const
{
    const QString token = credentials()->token();
    return token.isEmpty() ? m_impl->token : token;
}

void Portal::setToken(const QString& token)
{
    m_impl->token = token;
}

bool Portal::sslRequired() const
{
    return credentials()->sslRequired();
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
