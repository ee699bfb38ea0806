#pragma once

#include "core/Object.h"
#include "network/OAuthClientInfo.h"

#include <QDateTime>
#include <QString>
#include <QUrl>

namespace VexaRuntimeQt {

class User_credentials_impl;

// A user's credentials for online services: a user name and password, or a
// token with its referer and expiry, the token service that issues it, and
// OAuth client information. Requests point to credentials without owning
// them; the identity manager caches them per server until they are
// destroyed.
//
// Every operation may be called from any thread: the owner sets the
// credentials while network threads read them and clear expired tokens.
// credentialsChanged is emitted on the owner's thread.
//
// The password, the tokens, the OAuth code and the client secret are
// confidential: nothing here writes them to a log or a text of its own.
class UserCredentials : public Object
{
    Q_OBJECT

public:
    // Empty credentials of type AuthenticationTypeNoType.
    explicit UserCredentials(QObject* parent = nullptr);
    // Leaves every cache entry of the identity manager first.
    ~UserCredentials() override;

    // New credentials with the given parent and a copy of every member.
    virtual UserCredentials* createInstance(QObject* parent = nullptr) const;

    QString userName() const;
    QString password() const;
    QString token() const;
    QString referer() const;
    // UTC; null when the token service gave none.
    QDateTime tokenExpiry() const;
    QString tokenServiceUrl() const;
    // An AuthenticationType.
    int type() const;
    bool sslRequired() const;
    // A copy.
    OAuthClientInfo oAuthClientInfo() const;
    // Set once client information was given, and for good.
    bool isOAuth() const;

    // The host, and ":" and the port when it names one, of the owning
    // system's URL, or of the token service's when there is no owning
    // system; empty without either.
    QString authenticatingHost() const;

    // Sets both, only while no token is set.
    void setUserAccount(const QString& userName, const QString& password);
    // Sets all three, only with a token and a referer; the expiry is kept in
    // UTC.
    void setToken(const QString& token, const QString& referer, const QDateTime& expiry);
    void setTokenServiceUrl(const QUrl& url);
    // Ignored for empty information; otherwise keeps a copy, clears the
    // OAuth code, points the token service at the OAuth token endpoint and
    // marks the credentials as OAuth.
    void setOAuthClientInfo(const OAuthClientInfo& info);

    // The same token, user name, password, token service and referer
    // (case-sensitive), SSL requirement, type and client information.
    bool equals(const UserCredentials* other) const;

    // For the connection state machine and the portal sign-in.
    QString owning_system_url() const;
    QString oauth_code() const;
    QString refresh_token() const;
    QString device_id() const;
    QString sharing_url() const;
    // Emits credentialsChanged.
    void set_user_name(const QString& userName);
    void set_owning_system_url(const QUrl& url);
    void set_oauth_code(const QString& code);
    void set_refresh_token(const QString& token);
    void set_device_id(const QString& id);
    void set_sharing_url(const QUrl& url);
    void set_type(int type);
    void set_ssl_required(bool required);
    // Clears the token and its expiry.
    void clear_token();
    // Whether the token's time is up: an expiry before now (UTC) clears the
    // token and the expiry, an invalid one clears the token; a null expiry
    // never expires.
    bool token_expired();

signals:
    void credentialsChanged();

private:
    User_credentials_impl* m_impl;
};

} // namespace VexaRuntimeQt
