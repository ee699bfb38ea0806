#include "portal/QmlPortal.h"

#include "core/QmlJsonUtility.h"
#include "core/QmlLogging.h"
#include "geometry/QmlScriptOwned.h"
#include "portal/QmlPortalInfo.h"
#include "portal/QmlPortalUserInfo.h"
#include "values/QmlServiceError.h"
#include "values/QmlUserCredentials.h"

#include "network/UserCredentials.h"
#include "portal/Portal.h"

#include <QNetworkReply>
#include <QPointer>
#include <QQmlEngine>

QmlPortal::QmlPortal(QObject* parent)
    : QmlObject(parent)
    , m_portal(new VexaRuntimeQt::Portal(this))
{
    connectSignals();
    attachRtObject(m_portal);
}

QmlPortal::QmlPortal(VexaRuntimeQt::Portal* rtPortal, QObject* parent)
    : QmlObject(parent)
    , m_portal(rtPortal)
{
    connectSignals();
}

QmlPortal::~QmlPortal()
{
    if (m_portal)
        disconnect(m_portal.data(), nullptr, this, nullptr);
}

void QmlPortal::connectSignals()
{
    if (!m_portal)
        return;
    using VexaRuntimeQt::Portal;
    Portal* portal = m_portal.data();
    connect(portal, &Portal::signInComplete, this, &QmlPortal::onSignInComplete);
    connect(portal, &Portal::signInError, this, &QmlPortal::onSignInError);
    connect(portal, &Portal::signedInChanged, this, &QmlPortal::onSignedInChanged);
    connect(portal, &Portal::sslErrors, this, &QmlPortal::onSslError);
}

QString QmlPortal::runtimeJsonText() const
{
    if (!m_portal)
        return QString();
    return m_portal->json();
}

void QmlPortal::setJson(const QVariantMap& json)
{
    if (!m_portal)
        return;
    // The map holds the token answer: it is not logged.
    qCDebug(qmlPortalCategory) << Q_FUNC_INFO << json.keys();
    m_portal->setJson(QmlJsonUtility::toJsonString(json));
    emit currentVersionChanged();
    emit credentialsChanged();
    emit expiresChanged();
    emit infoChanged();
    emit tokenChanged();
    emit urlChanged();
    emit userChanged();
    emit signedInChanged();
}

QString QmlPortal::currentVersion() const
{
    if (!m_portal)
        return QString();
    return m_portal->currentVersion();
}

QmlUserCredentials* QmlPortal::credentials() const
{
    if (!m_portal)
        return nullptr;
    return QmlUserCredentials::create(m_portal->credentials());
}

// Emits on every write, equal or not; null leaves the portal with its own
// empty credentials.
void QmlPortal::setCredentials(QmlUserCredentials* credentials)
{
    if (!m_portal)
        return;
    qCDebug(qmlPortalCategory) << Q_FUNC_INFO;
    m_portal->setCredentials(credentials ? credentials->userCredentials() : nullptr);
    emit credentialsChanged();
}

QDateTime QmlPortal::expires() const
{
    if (!m_portal)
        return QDateTime();
    return m_portal->expires();
}

void QmlPortal::setExpires(const QDateTime& expires)
{
    if (!m_portal)
        return;
    if (expires == this->expires())
        return;
    m_portal->setExpires(expires);
    emit expiresChanged();
}

QmlPortalInfo* QmlPortal::portalInfo() const
{
    if (!m_portal)
        return qmlScriptOwned(new QmlPortalInfo(VexaRuntimeQt::PortalInfo()));
    return qmlScriptOwned(new QmlPortalInfo(m_portal->portalInfo()));
}

bool QmlPortal::signedIn() const
{
    if (!m_portal)
        return false;
    return m_portal->signedIn();
}

QString QmlPortal::token() const
{
    if (!m_portal)
        return QString();
    return m_portal->token();
}

void QmlPortal::setToken(const QString& token)
{
    if (!m_portal)
        return;
    if (token == this->token())
        return;
    m_portal->setToken(token);
    emit tokenChanged();
}

QUrl QmlPortal::url() const
{
    if (!m_portal)
        return QUrl();
    return m_portal->url();
}

void QmlPortal::setUrl(const QUrl& url)
{
    if (!m_portal)
        return;
    if (url == this->url())
        return;
    m_portal->setUrl(url);
    emit urlChanged();
}

QmlPortalUserInfo* QmlPortal::user() const
{
    if (!m_portal)
        return qmlScriptOwned(new QmlPortalUserInfo(VexaRuntimeQt::PortalUserInfo()));
    return qmlScriptOwned(new QmlPortalUserInfo(m_portal->user()));
}

QObject* QmlPortal::internalObject() const
{
    return m_portal;
}

void QmlPortal::signIn()
{
    if (!m_portal)
        return;
    qCDebug(qmlPortalCategory) << Q_FUNC_INFO << m_portal->url();
    m_portal->signIn();
}

void QmlPortal::signOut()
{
    if (!m_portal)
        return;
    qCDebug(qmlPortalCategory) << Q_FUNC_INFO << m_portal->url();
    m_portal->signOut();
}

void QmlPortal::onSignInComplete()
{
    qCDebug(qmlPortalCategory) << Q_FUNC_INFO;
    emit signInComplete();
    emit currentVersionChanged();
    emit expiresChanged();
    emit infoChanged();
    emit tokenChanged();
    emit userChanged();
}

// The error object goes to the script engine, which collects it once no
// handler holds it; one that no script engine took (no handler, or only
// C++ receivers) is released right after the signal.
void QmlPortal::onSignInError(const VexaRuntimeQt::ServiceError& error)
{
    qCDebug(qmlPortalCategory) << Q_FUNC_INFO << error.code() << error.message() << error.details();
    QPointer<QmlServiceError> handed = qmlScriptOwned(new QmlServiceError(error, nullptr));
    emit signInError(handed);
    if (handed && !handed->parent() && !qjsEngine(handed)
        && QQmlEngine::objectOwnership(handed) == QQmlEngine::JavaScriptOwnership)
        delete handed.data();
}

void QmlPortal::onSignedInChanged()
{
    qCDebug(qmlPortalCategory) << Q_FUNC_INFO;
    emit signedInChanged();
}

// Certificates are decided in one place, the identity manager, for every
// network stack of the process; a reply it does not accept fails with its
// TLS error, which reaches QML as signInError.
void QmlPortal::onSslError(QNetworkReply* reply, const QList<QSslError>& errors)
{
    Q_UNUSED(reply)
    qCDebug(qmlPortalCategory) << Q_FUNC_INFO << errors;
}
