#pragma once

#include "core/Object.h"

#include <QList>
#include <QPointer>
#include <QSslError>
#include <QString>
#include <QUrl>

class QNetworkReply;

namespace VexaRuntimeQt {

class Identity_manager_impl;
class UserCredentials;

// The process-wide identity manager: caches credentials per server, so that
// a token obtained for one request serves the later requests to the same
// server, and asks the application for credentials or an OAuth code through
// its signals. The operations are static and may be called from any thread.
//
// The runtime asks only while a receiver is connected to the signal
// concerned; without one, a request that needs credentials fails.
class IdentityManager : public Object
{
    Q_OBJECT

public:
    // The one object of the process, made at first use (on the
    // application's thread when there is an application) and never
    // destroyed.
    static IdentityManager* instance();

    // The credentials cached for the URL's server; null for an empty or
    // invalid URL or none cached.
    static UserCredentials* credential(const QUrl& url);
    // For the network threads, which may not read another thread's
    // credentials through a pointer kept from the cache: a copy of
    // credential(url) without parent, the caller's, made under the cache's
    // lock, which credentials leave before they go, so that ones deleted
    // meanwhile are copied whole or not at all; null when none are cached.
    // `source`, when given, is set to the object copied, to be watched for
    // its end and never read through.
    static UserCredentials* credential_copy(const QUrl& url, QPointer<UserCredentials>* source = nullptr);
    // Caches the credentials for the URL's server, replacing older ones;
    // false for null credentials or an empty or invalid URL.
    static bool setCredential(UserCredentials* credentials, const QUrl& url);
    // True when the URL's server had an entry.
    static bool removeCredential(const QUrl& url);
    // Every entry of the credentials (one object may serve several servers);
    // true when there was one.
    static bool removeCredential(UserCredentials* credentials);
    static void removeAllCredentials();
    // Hands the application's OAuth code to the requests waiting for the
    // authorize URL.
    static void setOAuthCodeForUrl(const QUrl& url, const QString& code);

    // Credentials that obtained a token are cached automatically (true).
    static bool autoCacheCredentials();
    static void setAutoCacheCredentials(bool on);
    // How long a request waits for the application's answer (60 s); a
    // negative value is ignored.
    static int challengeTimeoutSeconds();
    static void setChallengeTimeoutSeconds(int seconds);

    // Whether a receiver listens to userCredentialsRequired /
    // oAuthCodeRequired.
    static bool hasUserCredentialsReceiver();
    static bool hasOAuthCodeReceiver();

    // Where requests waiting for an OAuth code connect (oauth_code_complete).
    Identity_manager_impl* impl() const { return m_impl; }

signals:
    void sslErrors(QNetworkReply* reply, const QList<QSslError>& errors);
    void userCredentialsRequired(const QString& url, VexaRuntimeQt::UserCredentials* credentials);
    void oAuthCodeRequired(const QString& url);

private:
    IdentityManager();
    ~IdentityManager() override;

    Identity_manager_impl* m_impl;
};

} // namespace VexaRuntimeQt
