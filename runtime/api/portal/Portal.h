#pragma once

#include "core/Object.h"
#include "core/ServiceError.h"
#include "portal/PortalInfo.h"
#include "portal/PortalUserInfo.h"

#include <QDateTime>
#include <QList>
#include <QSslError>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;

namespace VexaRuntimeQt {

class Portal_impl;
class UserCredentials;

// A portal's REST interface as its tasks use it: the URL, the credentials
// and their token, whether the portal requires https, the signed-in user, and
// the portal's own access manager, which hands each finished reply back to
// the task that sent it. Lives in the GUI thread with its tasks.
class Portal : public Object
{
    Q_OBJECT
public:
    // The online portal, over https.
    explicit Portal(QObject* parent = nullptr);
    explicit Portal(const QUrl& url, QObject* parent = nullptr);
    ~Portal() override;

    QUrl url() const;
    void setUrl(const QUrl& url);

    // Never null: new empty credentials, a child of the portal, until others
    // are set. Credentials that are set are not owned.
    UserCredentials* credentials() const;
    void setCredentials(UserCredentials* credentials);

    // Signs in with the credentials: a user name and password, OAuth, a
    // cached token of the owning system, or anonymously. Ends with
    // signInComplete (then signedInChanged when a user signed in) or
    // signInError. Ignored while a sign-in runs.
    void signIn();
    // Forgets the token, the OAuth code and refresh token and the cached
    // entry of the owning system; emits signedInChanged.
    void signOut();
    // The credentials hold a token.
    bool signedIn() const;

    // The first of: a cached owner token in use, the credentials' token,
    // the generated token, the OAuth access token; empty when none.
    QString token() const;
    void setToken(const QString& token);
    QDateTime expires() const;
    void setExpires(const QDateTime& expires);
    QString currentVersion() const;

    // The credentials' SSL requirement: requests then go over https. While
    // signing in, a request that carries a token goes over https too.
    bool sslRequired() const;

    // The portal's description, read by sign-in.
    PortalInfo portalInfo() const;
    // The signed-in user; empty until sign-in has read it.
    PortalUserInfo user() const;

    // The version, authentication information and token answers.
    QString json() const;
    void setJson(const QString& json);

    // For the portal tasks and sign-in.
    QNetworkAccessManager* network_access_manager() const;
    void set_user(const PortalUserInfo& user);

signals:
    void signInComplete();
    void signInError(const VexaRuntimeQt::ServiceError& error);
    void signedInChanged();
    void sslErrors(QNetworkReply* reply, const QList<QSslError>& errors);

private:
    Portal_impl* m_impl;
};

} // namespace VexaRuntimeQt
