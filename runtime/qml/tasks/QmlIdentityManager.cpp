#include "tasks/QmlIdentityManager.h"

#include "core/QmlLogRedaction.h"
#include "core/QmlLogging.h"
#include "values/QmlUserCredentials.h"

#include "network/IdentityManager.h"
#include "network/UserCredentials.h"

#include <QNetworkReply>
#include <QThread>

using VexaRuntimeQt::IdentityManager;
using VexaRuntimeQt::UserCredentials;

QmlIdentityManager::QmlIdentityManager(QObject* parent)
    : QmlObject(parent)
{
    qCDebug(qmlCoreCategory) << Q_FUNC_INFO;
    qRegisterMetaType<QList<QSslError>>();
    qRegisterMetaType<QNetworkReply*>();
    qRegisterMetaType<VexaRuntimeQt::UserCredentials*>();
    IdentityManager* runtime = IdentityManager::instance();
    // Across threads the emission must wait for the answer: ignoring the
    // errors only counts while the reply is still in its TLS handshake.
    const Qt::ConnectionType type
        = runtime->thread() == thread() ? Qt::AutoConnection : Qt::BlockingQueuedConnection;
    connect(runtime, &IdentityManager::sslErrors, this, &QmlIdentityManager::onSslErrors, type);
}

QmlIdentityManager::~QmlIdentityManager()
{
    disconnect(m_credentialsConnection);
    disconnect(m_oAuthConnection);
}

void QmlIdentityManager::setIgnoreSslErrors(bool ignore)
{
    if (ignore == m_ignoreSslErrors)
        return;
    m_ignoreSslErrors = ignore;
    emit ignoreSslErrorsChanged();
}

bool QmlIdentityManager::autoCacheCredentials() const
{
    return IdentityManager::autoCacheCredentials();
}

void QmlIdentityManager::setAutoCacheCredentials(bool on)
{
    if (on == autoCacheCredentials())
        return;
    IdentityManager::setAutoCacheCredentials(on);
    emit autoCacheCredentialsChanged();
}

int QmlIdentityManager::challengeTimeoutSeconds() const
{
    return IdentityManager::challengeTimeoutSeconds();
}

void QmlIdentityManager::setChallengeTimeoutSeconds(int seconds)
{
    if (seconds == challengeTimeoutSeconds())
        return;
    IdentityManager::setChallengeTimeoutSeconds(seconds);
    emit challengeTimeoutSecondsChanged();
}

QmlUserCredentials* QmlIdentityManager::credential(const QUrl& url) const
{
    return QmlUserCredentials::create(IdentityManager::credential(QUrl(url.toString())), nullptr);
}

void QmlIdentityManager::removeAllCredentials()
{
    IdentityManager::removeAllCredentials();
    releaseUncached();
}

bool QmlIdentityManager::removeCredential(const QVariant& urlOrCredential)
{
    if (QMetaType::typeFlags(urlOrCredential.userType()) & QMetaType::PointerToQObject)
        return removeCredential(qobject_cast<QmlUserCredentials*>(urlOrCredential.value<QObject*>()));
    if (urlOrCredential.isNull())
        return false;
    return removeCredential(urlOrCredential.toUrl());
}

bool QmlIdentityManager::removeCredential(const QUrl& url)
{
    const bool removed = IdentityManager::removeCredential(QUrl(url.toString()));
    releaseUncached();
    return removed;
}

bool QmlIdentityManager::removeCredential(QmlUserCredentials* credential)
{
    if (!credential || !credential->userCredentials())
        return false;
    const bool removed = IdentityManager::removeCredential(credential->userCredentials());
    releaseUncached();
    return removed;
}

bool QmlIdentityManager::setCredential(QmlUserCredentials* credential, const QUrl& url)
{
    if (!credential || !credential->userCredentials() || url.isEmpty())
        return false;
    const QUrl key(url.toString());
    if (!IdentityManager::setCredential(credential->userCredentials(), key))
        return false;
    keep(credential, key);
    releaseUncached();
    return true;
}

// A wrapper declared in QML owns its public object, and the collector may
// take the wrapper while the cache still hands the object to requests:
// the object passes into this object's keeping while it is cached.
void QmlIdentityManager::keep(QmlUserCredentials* credential, const QUrl& url)
{
    UserCredentials* credentials = credential->userCredentials();
    for (Kept& kept : m_kept) {
        if (kept.credentials == credentials) {
            kept.urls.append(url);
            return;
        }
    }
    if (!credential->ownsCredentials())
        return;
    credentials->setParent(this);
    m_kept.append({ credentials, credential, { url } });
}

void QmlIdentityManager::releaseUncached()
{
    for (int i = m_kept.size() - 1; i >= 0; --i) {
        Kept& kept = m_kept[i];
        if (kept.credentials) {
            bool cached = false;
            for (const QUrl& url : qAsConst(kept.urls))
                cached = cached || IdentityManager::credential(url) == kept.credentials;
            if (cached)
                continue;
            if (kept.wrapper)
                kept.credentials->setParent(kept.wrapper);
            else
                kept.credentials->deleteLater();
        }
        m_kept.removeAt(i);
    }
}

void QmlIdentityManager::setOAuthCodeForUrl(const QUrl& authorizationUrl, const QString& authorizationCode)
{
    IdentityManager::setOAuthCodeForUrl(QUrl(authorizationUrl.toString()), authorizationCode);
}

void QmlIdentityManager::connectNotify(const QMetaMethod& signal)
{
    IdentityManager* runtime = IdentityManager::instance();
    if (!m_credentialsConnection && signal == QMetaMethod::fromSignal(&QmlIdentityManager::userCredentialsRequired)) {
        m_credentialsConnection = connect(
            runtime, &IdentityManager::userCredentialsRequired, this, &QmlIdentityManager::onUserCredentialsRequired);
    } else if (!m_oAuthConnection && signal == QMetaMethod::fromSignal(&QmlIdentityManager::oAuthCodeRequired)) {
        m_oAuthConnection
            = connect(runtime, &IdentityManager::oAuthCodeRequired, this, &QmlIdentityManager::onOAuthCodeRequired);
    }
}

// The wrapper is the script's: no parent, so the collector takes it once the
// handler is done. The public object stays the runtime's.
void QmlIdentityManager::onUserCredentialsRequired(const QString& url, UserCredentials* rtUserCredentials)
{
    qCDebug(qmlCoreCategory) << Q_FUNC_INFO << QmlLogRedaction::shownUrl(QUrl(url));
    QmlUserCredentials* wrapper = QmlUserCredentials::create(rtUserCredentials, nullptr);
    emit userCredentialsRequired(QUrl(url), wrapper);
    // With every QML handler gone no engine took the wrapper.
    if (wrapper && !isSignalConnected(QMetaMethod::fromSignal(&QmlIdentityManager::userCredentialsRequired)))
        delete wrapper;
}

void QmlIdentityManager::onSslErrors(QNetworkReply* reply, const QList<QSslError>& errors)
{
    qCDebug(qmlCoreCategory) << Q_FUNC_INFO << (reply ? QmlLogRedaction::shownUrl(reply->url()) : QString());
    if (m_ignoreSslErrors && reply) {
        qCDebug(qmlCoreCategory) << Q_FUNC_INFO << "Ignoring SSL error";
        reply->ignoreSslErrors();
    }
    qCDebug(qmlCoreCategory) << Q_FUNC_INFO << errors.size();
    for (const QSslError& error : errors)
        qCDebug(qmlCoreCategory) << Q_FUNC_INFO << error.errorString();
}

void QmlIdentityManager::onOAuthCodeRequired(const QString& authorizationUrl)
{
    qCDebug(qmlCoreCategory) << Q_FUNC_INFO << QmlLogRedaction::shownUrl(QUrl(authorizationUrl));
    emit oAuthCodeRequired(QUrl(authorizationUrl));
}
