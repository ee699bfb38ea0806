/*
 * Forwards credentials between QML and a public object held by a guarded pointer, with a small
 * buffer in front of the token. A referer or expiry written while there is no token waits in this
 * wrapper; setToken() then sends all three in one call and empties the buffer. Reads of referer
 * and expiry choose their source by the same test, whether the public token is empty. Most setters
 * signal without comparing values, even when the public object is gone.
 */
#include "values/QmlUserCredentials.h"

#include "geometry/QmlScriptOwned.h"
#include "values/QmlOAuthClientInfo.h"

#include "network/UserCredentials.h"
#include "vocabulary/portal_http_texts.h"

#include <QUrl>

using VexaRuntimeQt::UserCredentials;

// Making the new object a Qt child is what ownsCredentials() later recognises, and it ties the
// object's life to this wrapper.
QmlUserCredentials::QmlUserCredentials(QObject* parent)
    : QmlObject(parent)
    , m_credentials(new UserCredentials(this))
{ }

QmlUserCredentials::QmlUserCredentials(UserCredentials* rtUserCredentials, QObject* parent)
    : QmlObject(parent)
    , m_credentials(rtUserCredentials)
{ }

QmlUserCredentials::~QmlUserCredentials() = default;

QmlUserCredentials* QmlUserCredentials::create(UserCredentials* rtUserCredentials, QObject* parent)
{
    if (!rtUserCredentials)
        return nullptr;
    return qmlScriptOwned(new QmlUserCredentials(rtUserCredentials, parent));
}

QObject* QmlUserCredentials::rtObject()
{
    return m_credentials;
}

const QObject* QmlUserCredentials::rtObject() const
{
    return m_credentials;
}

// Ownership is read from the Qt parent each time, not kept in a flag, so giving the public object
// another parent also gives up ownership.
bool QmlUserCredentials::ownsCredentials() const
{
    return m_credentials && m_credentials->parent() == this;
}

// Emits no change signal, and a waiting referer or expiry stays for the new object.
void QmlUserCredentials::adopt(UserCredentials* rtUserCredentials)
{
    // Without this test, adopting the object already owned would schedule the deletion of the very
    // credentials being kept.
    if (rtUserCredentials == m_credentials)
        return;
    // Has to come before the assignment, since ownsCredentials() looks at the current pointer. The
    // deferred deletion lets code still running on the old object finish.
    if (ownsCredentials())
        m_credentials->deleteLater();
    m_credentials = rtUserCredentials;
}

QString QmlUserCredentials::userName() const
{
    return m_credentials ? m_credentials->userName() : QString();
}

// No comparison: a challenge handler's write is what tells the waiting
// request to retry.
void QmlUserCredentials::setUserName(const QString& userName)
{
    // The public call takes name and password together, so the current password is read back and
    // sent along. Writing the name "a" and then the password "b" ends with the pair "a", "b".
    if (m_credentials)
        m_credentials->setUserAccount(userName, m_credentials->password());
    emit userNameChanged();
}

QString QmlUserCredentials::password() const
{
    return m_credentials ? m_credentials->password() : QString();
}

void QmlUserCredentials::setPassword(const QString& password)
{
    if (m_credentials)
        m_credentials->setUserAccount(m_credentials->userName(), password);
    emit passwordChanged();
}

QmlEnums::AuthenticationType QmlUserCredentials::type() const
{
    return static_cast<QmlEnums::AuthenticationType>(m_credentials ? m_credentials->type() : 0);
}

QString QmlUserCredentials::referer() const
{
    if (!m_credentials)
        return {};
    // Before a token exists this gives back what was written; afterwards it gives what was stored
    // with the token, which is the runtime's own referer if none was supplied.
    return m_credentials->token().isEmpty() ? m_pendingReferer : m_credentials->referer();
}

void QmlUserCredentials::setReferer(const QString& referer)
{
    if (m_credentials) {
        if (m_credentials->token().isEmpty())
            m_pendingReferer = referer;
        else
            storeToken(m_credentials->token(), referer, {});
    }
    emit refererChanged();
}

QString QmlUserCredentials::token() const
{
    return m_credentials ? m_credentials->token() : QString();
}

// An empty token takes the token away rather than storing a made-up one.
void QmlUserCredentials::setToken(const QString& token)
{
    if (m_credentials) {
        if (token.isEmpty()) {
            // The waiting values are not touched, so an empty token written before the first real
            // one does not lose a referer set earlier.
            m_credentials->clear_token();
        } else if (m_credentials->token().isEmpty()) {
            // Referer "r", expiry t and then token "abc" reach the public object as one call with
            // "abc", "r" and t. The buffer is emptied only afterwards, because its members are
            // passed by reference, and it must be emptied so that old values do not reappear once
            // the token is taken away.
            storeToken(token, m_pendingReferer, m_pendingExpiry);
            m_pendingReferer.clear();
            m_pendingExpiry = {};
        } else {
            // A replacement token keeps the referer but not the expiry, which belonged to the
            // token before it.
            storeToken(token, m_credentials->referer(), {});
        }
    }
    emit tokenChanged();
}

QDateTime QmlUserCredentials::tokenExpiry() const
{
    if (!m_credentials)
        return {};
    return m_credentials->token().isEmpty() ? m_pendingExpiry : m_credentials->tokenExpiry();
}

void QmlUserCredentials::setTokenExpiry(const QDateTime& expiry)
{
    if (m_credentials) {
        // A waiting expiry is held in UTC: 12:00 at UTC+2 reads back as 10:00 UTC, the same
        // instant.
        if (m_credentials->token().isEmpty())
            m_pendingExpiry = expiry.toUTC();
        else
            storeToken(m_credentials->token(), m_credentials->referer(), expiry);
    }
    emit tokenExpiryChanged();
}

// Callers must have checked m_credentials, which is used here without a test.
void QmlUserCredentials::storeToken(const QString& token, const QString& referer, const QDateTime& expiry)
{
    const QString sentReferer = referer.isEmpty() ? QString(VexaRuntimeQt::runtime_referer()) : referer;
    m_credentials->setToken(token, sentReferer, expiry);
}

QString QmlUserCredentials::tokenServiceUrl() const
{
    return m_credentials ? m_credentials->tokenServiceUrl() : QString();
}

void QmlUserCredentials::setTokenServiceUrl(const QString& url)
{
    // Unlike the name and token setters, this one stays silent for an equal value or when the
    // public object is gone.
    if (!m_credentials || url == tokenServiceUrl())
        return;
    m_credentials->setTokenServiceUrl(QUrl(url));
    emit tokenServiceUrlChanged();
}

QmlOAuthClientInfo* QmlUserCredentials::oAuthClientInfo() const
{
    // Each read makes a new wrapper, so two reads never give the same object. Without public
    // credentials the result is a default one, not null, so a script can read its members without
    // a test.
    if (!m_credentials)
        return qmlScriptOwned(new QmlOAuthClientInfo);
    return qmlScriptOwned(new QmlOAuthClientInfo(m_credentials->oAuthClientInfo(), nullptr));
}

// The public credentials ignore empty client information, so a null or
// default value keeps what they hold; a real one also points the token
// service at the OAuth endpoint, which the public object does on its own
// (no tokenServiceUrlChanged).
void QmlUserCredentials::setOAuthClientInfo(QmlOAuthClientInfo* info)
{
    // Null only warns; the call goes on with default client information, and the signal is still
    // sent.
    if (!info)
        warnNullValue("oAuthClientInfo");
    if (m_credentials)
        m_credentials->setOAuthClientInfo(info ? info->clientInfo() : VexaRuntimeQt::OAuthClientInfo());
    emit oAuthClientInfoChanged();
}

bool QmlUserCredentials::sslRequired() const
{
    return m_credentials && m_credentials->sslRequired();
}

QString QmlUserCredentials::authenticatingHost() const
{
    return m_credentials ? m_credentials->authenticatingHost() : QString();
}

bool QmlUserCredentials::equals(QmlUserCredentials* credentials) const
{
    // Compares the identity of the public objects, not their contents: two sets with the same name
    // and password differ. Two wrappers without a public object are not equal either.
    return credentials && m_credentials && credentials->userCredentials() == m_credentials;
}
