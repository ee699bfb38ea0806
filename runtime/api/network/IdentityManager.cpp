/*
 * Gives static access to one cache of credentials shared by the whole process. Each call that
 * takes a URL turns it into a key for its server, and the shared Identity_manager_impl does the
 * locked work on the entries. A URL that gives no key is answered here, without touching the
 * cache. The signals through which the application is asked belong to the single object.
 */
#include "network/IdentityManager.h"

#include "network/Identity_manager_impl.h"
#include "network/UserCredentials.h"
#include "network/credential_keys.h"
#include "network/network_logging.h"

#include <QCoreApplication>
#include <QMetaMethod>

namespace VexaRuntimeQt {

namespace {

// The empty text for a URL that names no server (empty or invalid): such a
// URL has no entry, so it cannot share one with another.
QString cache_key(const QUrl& url)
{
    if (url.isEmpty() || !url.isValid())
        return QString();
    // Keyed by the server's root, so two services on one server share an entry.
    return credential_key(server_root(url));
}

} // namespace

IdentityManager::IdentityManager()
    : Object(nullptr)
    , m_impl(new Identity_manager_impl(this))
{
    // Made on whichever thread asks first; a network thread may end long
    // before the process does.
    if (const QCoreApplication* application = QCoreApplication::instance())
        moveToThread(application->thread());
}

IdentityManager::~IdentityManager() = default;

IdentityManager* IdentityManager::instance()
{
    // The language guarantees that a local static is initialized once, even when several threads
    // arrive together. The object is never deleted, so it can still be used while the process
    // shuts down.
    static IdentityManager* const manager = new IdentityManager;
    return manager;
}

UserCredentials* IdentityManager::credential(const QUrl& url)
{
    const QString key = cache_key(url);
    return key.isEmpty() ? nullptr : instance()->m_impl->credential(key);
}

UserCredentials* IdentityManager::credential_copy(const QUrl& url, QPointer<UserCredentials>* source)
{
    const QString key = cache_key(url);
    if (key.isEmpty()) {
        if (source)
            source->clear();
        return nullptr;
    }
    return instance()->m_impl->copy_of(key, source);
}

bool IdentityManager::setCredential(UserCredentials* credentials, const QUrl& url)
{
    const QString key = cache_key(url);
    if (!credentials || key.isEmpty())
        return false;
    // The cache does not take ownership: the entry goes dead when the caller's object is deleted.
    instance()->m_impl->set_credential(key, credentials);
    qCDebug(runtimeNetworkCategory) << "Credentials cached for" << url.host();
    return true;
}

bool IdentityManager::removeCredential(const QUrl& url)
{
    const QString key = cache_key(url);
    return !key.isEmpty() && instance()->m_impl->remove_key(key);
}

bool IdentityManager::removeCredential(UserCredentials* credentials)
{
    if (!credentials)
        return false;
    return instance()->m_impl->remove_credentials(credentials);
}

void IdentityManager::removeAllCredentials()
{
    instance()->m_impl->remove_all();
}

void IdentityManager::setOAuthCodeForUrl(const QUrl& url, const QString& code)
{
    // Works as a broadcast: the URL's text goes along with the code, so that a waiting request can
    // tell whether it is meant.
    emit instance()->m_impl->oauth_code_complete(url.toString(), code);
}

bool IdentityManager::autoCacheCredentials()
{
    return instance()->m_impl->auto_cache_credentials();
}

void IdentityManager::setAutoCacheCredentials(bool on)
{
    instance()->m_impl->set_auto_cache_credentials(on);
}

int IdentityManager::challengeTimeoutSeconds()
{
    return instance()->m_impl->challenge_timeout_seconds();
}

void IdentityManager::setChallengeTimeoutSeconds(int seconds)
{
    instance()->m_impl->set_challenge_timeout_seconds(seconds);
}

bool IdentityManager::hasUserCredentialsReceiver()
{
    // isSignalConnected is protected in QObject, so the question has to be asked from inside the
    // class. The signal's description never changes and is looked up once.
    static const QMetaMethod signal = QMetaMethod::fromSignal(&IdentityManager::userCredentialsRequired);
    return instance()->isSignalConnected(signal);
}

bool IdentityManager::hasOAuthCodeReceiver()
{
    static const QMetaMethod signal = QMetaMethod::fromSignal(&IdentityManager::oAuthCodeRequired);
    return instance()->isSignalConnected(signal);
}

} // namespace VexaRuntimeQt
