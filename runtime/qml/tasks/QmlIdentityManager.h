#pragma once

#include "core/QmlObject.h"

#include <QList>
#include <QPointer>
#include <QSslError>
#include <QUrl>

class QNetworkReply;
class QmlUserCredentials;

namespace VexaRuntimeQt {
class UserCredentials;
} // namespace VexaRuntimeQt

// QML's face of the runtime's process-wide credential cache and challenge
// broker: it answers TLS errors, credential and OAuth-code questions that
// requests raise, and reads and writes the cache. One object, a member of the
// TerrixRuntime singleton; the cache and its two settings live in the
// runtime and survive it.
//
// The runtime asks only while its challenge signals have a receiver, so this
// object connects to them only once QML connects to its own, and then for
// good.
class QmlIdentityManager : public QmlObject
{
    Q_OBJECT
    Q_PROPERTY(bool ignoreSslErrors READ ignoreSslErrors WRITE setIgnoreSslErrors NOTIFY ignoreSslErrorsChanged)
    Q_PROPERTY(bool autoCacheCredentials READ autoCacheCredentials WRITE setAutoCacheCredentials
                   NOTIFY autoCacheCredentialsChanged)
    Q_PROPERTY(int challengeTimeoutSeconds READ challengeTimeoutSeconds WRITE setChallengeTimeoutSeconds
                   NOTIFY challengeTimeoutSecondsChanged)

public:
    explicit QmlIdentityManager(QObject* parent = nullptr);
    ~QmlIdentityManager() override;

    bool ignoreSslErrors() const { return m_ignoreSslErrors; }
    void setIgnoreSslErrors(bool ignore);
    bool autoCacheCredentials() const;
    void setAutoCacheCredentials(bool on);
    // The runtime ignores a negative value, which still emits.
    int challengeTimeoutSeconds() const;
    void setChallengeTimeoutSeconds(int seconds);

    Q_INVOKABLE QmlUserCredentials* credential(const QUrl& url) const;
    Q_INVOKABLE void removeAllCredentials();
    // By URL or by credentials object: one invokable, since the engine
    // would hand a URL text to the object overload as null.
    Q_INVOKABLE bool removeCredential(const QVariant& urlOrCredential);
    bool removeCredential(const QUrl& url);
    bool removeCredential(QmlUserCredentials* credential);
    Q_INVOKABLE bool setCredential(QmlUserCredentials* credential, const QUrl& url);
    Q_INVOKABLE void setOAuthCodeForUrl(const QUrl& authorizationUrl, const QString& authorizationCode);

signals:
    void ignoreSslErrorsChanged();
    void autoCacheCredentialsChanged();
    void challengeTimeoutSecondsChanged();
    void userCredentialsRequired(const QUrl& url, QmlUserCredentials* credentials);
    void oAuthCodeRequired(const QUrl& authorizationUrl);

protected:
    void connectNotify(const QMetaMethod& signal) override;

private slots:
    void onUserCredentialsRequired(const QString& url, VexaRuntimeQt::UserCredentials* rtUserCredentials);
    void onSslErrors(QNetworkReply* reply, const QList<QSslError>& errors);
    void onOAuthCodeRequired(const QString& authorizationUrl);

private:
    // Credentials a QML wrapper owned when they were cached: the cache holds
    // them beyond the wrapper, so they are kept here until they leave it.
    struct Kept
    {
        QPointer<VexaRuntimeQt::UserCredentials> credentials;
        QPointer<QmlUserCredentials> wrapper;
        QList<QUrl> urls;
    };
    void keep(QmlUserCredentials* credential, const QUrl& url);
    // Hands back (or frees) what the cache no longer holds.
    void releaseUncached();

    bool m_ignoreSslErrors = false;
    QMetaObject::Connection m_credentialsConnection;
    QMetaObject::Connection m_oAuthConnection;
    QList<Kept> m_kept;
};
