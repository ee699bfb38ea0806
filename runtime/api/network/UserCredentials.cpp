/*
 * Gives the public face of credentials whose values live in an implementation object. A getter or
 * setter passes it a small function that runs under its lock, and a writer's return value decides
 * whether credentialsChanged goes out: only the writers of the user account and the user name
 * answer true. Most setters build their new value before taking the lock and move it in, which
 * keeps the locked part short. Construction wires the implementation's signal to the public one,
 * and destruction takes the object out of the identity manager.
 */
#include "network/UserCredentials.h"

#include "network/IdentityManager.h"
#include "network/User_credentials_impl.h"
#include "network/network_logging.h"
#include "network/oauth_endpoints.h"

#include <QMetaType>

#include <utility>

namespace VexaRuntimeQt {

namespace {

// The initializer of a function-local static runs once even when several threads construct their
// first credentials together, so later constructions skip the registration.
void register_user_credentials_type()
{
    static const bool registered = [] {
        qRegisterMetaType<UserCredentials*>("VexaRuntimeQt::UserCredentials*");
        return true;
    }();
    (void)registered;
}

QString host_and_port(const QString& url_text)
{
    if (url_text.isEmpty())
        return QString();
    const QUrl url(url_text);
    const int port = url.port();
    return port == -1 ? url.host() : url.host() + QLatin1Char(':') + QString::number(port);
}

} // namespace

UserCredentials::UserCredentials(QObject* parent)
    : Object(parent)
    , m_impl(new User_credentials_impl(this))
{
    register_user_credentials_type();
    relay_signal(m_impl, &User_credentials_impl::credentials_changed, this, &UserCredentials::credentialsChanged);
}

UserCredentials::~UserCredentials()
{
    // Has to happen in the destructor body, while this is still a complete UserCredentials. Any
    // later and the cache could hand out a pointer to an object already being torn down.
    IdentityManager::removeCredential(this);
}

UserCredentials* UserCredentials::createInstance(QObject* parent) const
{
    auto* copy = new UserCredentials(parent);
    // fields() returns a copy and lets go of this object's lock before assign() takes the other
    // one's, so the two locks are never held together. The copy has its own lock and values from
    // here on, and assign() emits no signal.
    copy->m_impl->assign(m_impl->fields());
    return copy;
}

QString UserCredentials::userName() const
{
    // The reader returns by value, so the text is copied while the lock is held. A reader that
    // returned a reference would let the caller use the member after the lock is gone. Two getters
    // called in a row take the lock twice and may see a change in between.
    return m_impl->read([](const User_credentials_fields& f) { return f.user_name; });
}

QString UserCredentials::password() const
{
    return m_impl->read([](const User_credentials_fields& f) { return f.password; });
}

QString UserCredentials::token() const
{
    return m_impl->read([](const User_credentials_fields& f) { return f.token; });
}

QString UserCredentials::referer() const
{
    return m_impl->read([](const User_credentials_fields& f) { return f.referer; });
}

QDateTime UserCredentials::tokenExpiry() const
{
    return m_impl->read([](const User_credentials_fields& f) { return f.token_expiry; });
}

QString UserCredentials::tokenServiceUrl() const
{
    return m_impl->read([](const User_credentials_fields& f) { return f.token_service_url; });
}

int UserCredentials::type() const
{
    return m_impl->read([](const User_credentials_fields& f) { return f.type; });
}

bool UserCredentials::sslRequired() const
{
    return m_impl->read([](const User_credentials_fields& f) { return f.ssl_required; });
}

OAuthClientInfo UserCredentials::oAuthClientInfo() const
{
    return m_impl->read([](const User_credentials_fields& f) { return f.oauth_client_info; });
}

bool UserCredentials::isOAuth() const
{
    return m_impl->read([](const User_credentials_fields& f) { return f.oauth_enabled; });
}

QString UserCredentials::authenticatingHost() const
{
    return m_impl->read([](const User_credentials_fields& f) {
        return host_and_port(f.owning_system_url.isEmpty() ? f.token_service_url : f.owning_system_url);
    });
}

void UserCredentials::setUserAccount(const QString& userName, const QString& password)
{
    QString name = userName;
    QString secret = password;
    // The token is checked under the same write lock that stores the account, so no other thread
    // can set a token between the check and the change. What counts is that the token text is not
    // empty: an expired one still blocks the account until it is cleared.
    const bool changed = m_impl->write([&](User_credentials_fields& f) {
        if (!f.token.isEmpty())
            return false;
        f.user_name = std::move(name);
        f.password = std::move(secret);
        return true;
    });
    // Reached after the lock is released. The message names neither the user nor the token.
    if (!changed)
        qCDebug(runtimeNetworkCategory) << "User account not changed: the credentials hold a token";
}

void UserCredentials::setToken(const QString& token, const QString& referer, const QDateTime& expiry)
{
    // A refused call leaves an earlier token, its referer and its expiry as they were.
    if (token.isEmpty() || referer.isEmpty()) {
        qCDebug(runtimeNetworkCategory) << "Token not set: a token and a referer are both needed";
        return;
    }
    QString new_token = token;
    QString new_referer = referer;
    QDateTime expiry_utc = expiry.toUTC();
    // The three go in under one lock, so a snapshot never pairs the new token with the old expiry.
    // A new token is not announced through credentialsChanged.
    m_impl->write([&](User_credentials_fields& f) {
        f.token = std::move(new_token);
        f.referer = std::move(new_referer);
        f.token_expiry = std::move(expiry_utc);
        return false;
    });
}

void UserCredentials::setTokenServiceUrl(const QUrl& url)
{
    QString text = url.toString();
    m_impl->write([&](User_credentials_fields& f) {
        f.token_service_url = std::move(text);
        return false;
    });
}

void UserCredentials::setOAuthClientInfo(const OAuthClientInfo& info)
{
    if (info.isEmpty())
        return;
    QString token_url = default_oauth_token_url;
    // The old code is dropped because an OAuth code is only good for the client it was issued to.
    // The token service URL is overwritten as well, so a caller that wants another one has to call
    // setTokenServiceUrl after this, not before. A token already held stays.
    m_impl->write([&](User_credentials_fields& f) {
        f.oauth_client_info = info;
        f.oauth_code.clear();
        f.token_service_url = std::move(token_url);
        f.oauth_enabled = true;
        return false;
    });
}

// The expiry, owning system, OAuth code, refresh token, device id, sharing URL and OAuth flag are
// left out: two credentials that differ only in when their token expires are equal.
bool UserCredentials::equals(const UserCredentials* other) const
{
    if (!other)
        return false;
    if (other == this)
        return true;
    // Two snapshots: locking both at once could deadlock against a caller
    // comparing them the other way round.
    const User_credentials_fields mine = m_impl->fields();
    const User_credentials_fields theirs = other->m_impl->fields();
    return mine.token == theirs.token && mine.user_name == theirs.user_name && mine.password == theirs.password
        && mine.token_service_url == theirs.token_service_url && mine.referer == theirs.referer
        && mine.ssl_required == theirs.ssl_required && mine.type == theirs.type
        && mine.oauth_client_info == theirs.oauth_client_info;
}

QString UserCredentials::owning_system_url() const
{
    return m_impl->read([](const User_credentials_fields& f) { return f.owning_system_url; });
}

QString UserCredentials::oauth_code() const
{
    return m_impl->read([](const User_credentials_fields& f) { return f.oauth_code; });
}

QString UserCredentials::refresh_token() const
{
    return m_impl->read([](const User_credentials_fields& f) { return f.refresh_token; });
}

QString UserCredentials::device_id() const
{
    return m_impl->read([](const User_credentials_fields& f) { return f.device_id; });
}

QString UserCredentials::sharing_url() const
{
    return m_impl->read([](const User_credentials_fields& f) { return f.sharing_url; });
}

void UserCredentials::set_user_name(const QString& userName)
{
    QString name = userName;
    // Unlike setUserAccount this does not look at the token, so the name can be filled in for
    // credentials that already hold one. The signal goes out even when the name is the same as
    // before.
    m_impl->write([&](User_credentials_fields& f) {
        f.user_name = std::move(name);
        return true;
    });
}

void UserCredentials::set_owning_system_url(const QUrl& url)
{
    QString text = url.toString();
    m_impl->write([&](User_credentials_fields& f) {
        f.owning_system_url = std::move(text);
        return false;
    });
}

void UserCredentials::set_oauth_code(const QString& code)
{
    QString value = code;
    m_impl->write([&](User_credentials_fields& f) {
        f.oauth_code = std::move(value);
        return false;
    });
}

void UserCredentials::set_refresh_token(const QString& token)
{
    QString value = token;
    m_impl->write([&](User_credentials_fields& f) {
        f.refresh_token = std::move(value);
        return false;
    });
}

void UserCredentials::set_device_id(const QString& id)
{
    QString value = id;
    m_impl->write([&](User_credentials_fields& f) {
        f.device_id = std::move(value);
        return false;
    });
}

void UserCredentials::set_sharing_url(const QUrl& url)
{
    QString text = url.toString();
    m_impl->write([&](User_credentials_fields& f) {
        f.sharing_url = std::move(text);
        return false;
    });
}

void UserCredentials::set_type(int type)
{
    m_impl->write([&](User_credentials_fields& f) {
        f.type = type;
        return false;
    });
}

void UserCredentials::set_ssl_required(bool required)
{
    m_impl->write([&](User_credentials_fields& f) {
        f.ssl_required = required;
        return false;
    });
}

void UserCredentials::clear_token()
{
    // The referer, refresh token and token service URL stay, so what is needed to ask for a new
    // token is still there.
    m_impl->write([](User_credentials_fields& f) {
        f.token.clear();
        f.token_expiry = QDateTime();
        return false;
    });
}

// Testing and clearing share one write lock: otherwise a fresh token set by another thread after
// the test could be cleared in place of the old one.
bool UserCredentials::token_expired()
{
    const QDateTime now = QDateTime::currentDateTimeUtc();
    bool expired = false;
    m_impl->write([&](User_credentials_fields& f) {
        // Comes before the validity test because a null QDateTime is also invalid: without this
        // line, a token that was given no expiry would be cleared at the first call.
        if (f.token_expiry.isNull())
            return false;
        // An expiry of 12:00:00 is over at 12:00:01 but not yet at 12:00:00 exactly.
        expired = !f.token_expiry.isValid() || f.token_expiry < now;
        if (expired) {
            f.token.clear();
            // A valid expiry goes with its token, so the next call finds null and answers false: a
            // caller has to act on the first true. An invalid expiry stays and keeps the answer
            // true until it is replaced or cleared.
            if (f.token_expiry.isValid())
                f.token_expiry = QDateTime();
        }
        return false;
    });
    return expired;
}

} // namespace VexaRuntimeQt
