#pragma once

#include <QString>

#include <memory>

namespace VexaRuntimeQt {

class OAuth_client_info_impl;

// An application registered for OAuth sign-in: client id, client secret,
// redirect URI ("urn:ietf:wg:oauth:2.0:oob" by default) and mode
// (OAuthMode). Copies are deep: two values never share their record.
class OAuthClientInfo
{
public:
    OAuthClientInfo();
    OAuthClientInfo(const OAuthClientInfo& other);
    OAuthClientInfo& operator=(const OAuthClientInfo& other);
    ~OAuthClientInfo();

    // All four fields.
    bool operator==(const OAuthClientInfo& other) const;
    bool operator!=(const OAuthClientInfo& other) const { return !(*this == other); }

    // No client id, no secret, the default (or no) redirect URI and mode 0.
    bool isEmpty() const;

    QString clientId() const;
    void setClientId(const QString& clientId);
    QString clientSecret() const;
    void setClientSecret(const QString& clientSecret);
    QString redirectUri() const;
    // An empty text stores the default redirect URI.
    void setRedirectUri(const QString& uri);
    int oAuthMode() const;
    void setOAuthMode(int mode);

    // {"oAuthMode", "clientId", "clientSecret", "redirectUri"}; every field
    // is set, a missing one to the empty text.
    void fromJson(const QString& json);
    // The four keys in the order clientId, clientSecret, oAuthMode,
    // redirectUri; the secret included.
    QString toJson() const;

private:
    std::shared_ptr<OAuth_client_info_impl> m_impl;
};

} // namespace VexaRuntimeQt
