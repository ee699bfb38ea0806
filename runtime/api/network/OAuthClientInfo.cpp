#include "network/OAuthClientInfo.h"

#include "network/OAuth_client_info_impl.h"

namespace VexaRuntimeQt {

OAuthClientInfo::OAuthClientInfo()
    : m_impl(OAuth_client_info_impl::create())
{ }

OAuthClientInfo::OAuthClientInfo(const OAuthClientInfo& other)
    : m_impl(std::make_shared<OAuth_client_info_impl>(*other.m_impl))
{ }

OAuthClientInfo& OAuthClientInfo::operator=(const OAuthClientInfo& other)
{
    if (this != &other)
        m_impl = std::make_shared<OAuth_client_info_impl>(*other.m_impl);
    return *this;
}

OAuthClientInfo::~OAuthClientInfo() = default;

bool OAuthClientInfo::operator==(const OAuthClientInfo& other) const
{
    return *m_impl == *other.m_impl;
}

bool OAuthClientInfo::isEmpty() const
{
    return m_impl->client_id.isEmpty() && m_impl->client_secret.isEmpty()
        && (m_impl->redirect_uri.isEmpty() || m_impl->redirect_uri == default_oauth_redirect_uri)
        && m_impl->oauth_mode == 0;
}

QString OAuthClientInfo::clientId() const
{
    return m_impl->client_id;
}

void OAuthClientInfo::setClientId(const QString& clientId)
{
    m_impl->client_id = clientId;
}

QString OAuthClientInfo::clientSecret() const
{
    return m_impl->client_secret;
}

void OAuthClientInfo::setClientSecret(const QString& clientSecret)
{
    m_impl->client_secret = clientSecret;
}

QString OAuthClientInfo::redirectUri() const
{
    return m_impl->redirect_uri;
}

void OAuthClientInfo::setRedirectUri(const QString& uri)
{
    m_impl->set_redirect_uri(uri);
}

int OAuthClientInfo::oAuthMode() const
{
    return m_impl->oauth_mode;
}

void OAuthClientInfo::setOAuthMode(int mode)
{
    m_impl->oauth_mode = mode;
}

void OAuthClientInfo::fromJson(const QString& json)
{
    m_impl->from_json(json);
}

QString OAuthClientInfo::toJson() const
{
    return m_impl->to_json();
}

} // namespace VexaRuntimeQt
