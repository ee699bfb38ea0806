/*
 * Runs a chain of child tasks in which the completion slot of one step starts the next: root,
 * authentication information, token, portal description, user. choose_token() takes a stored owner
 * token, starts a token step or goes on with none, and the routes that do not fail meet in
 * download_info(). The token is copied into the portal's credentials by store_token() only after
 * that description has arrived. A stored token rejected at that point is dropped and the choice
 * made again; other errors end the chain through on_step_error().
 */
#include "portal/Portal_sign_in.h"

#include "core/json_to_variant.h"
#include "core/variant_to_json.h"
#include "network/IdentityManager.h"
#include "network/OAuthClientInfo.h"
#include "network/OAuthMode.h"
#include "network/UserCredentials.h"
#include "portal/Portal.h"
#include "portal/PortalDownloadInfo.h"
#include "portal/PortalDownloadUserInfo.h"
#include "portal/Portal_check_auth_info.h"
#include "portal/Portal_check_oauth_code.h"
#include "portal/Portal_check_root.h"
#include "portal/Portal_generate_oauth_token.h"
#include "portal/Portal_generate_token.h"
#include "portal/portal_enumerations.h"
#include "portal/portal_errors.h"
#include "vocabulary/latin1_literal.h"
#include "vocabulary/portal_rest_keys.h"

#include <QVariantMap>

namespace VexaRuntimeQt {

namespace {

constexpr int token_rejected = 498;
constexpr QLatin1String version_key { "version"_latin1 };
constexpr QLatin1String token_services_url_key { "token_services_url"_latin1 };
constexpr QLatin1String token_key { "token"_latin1 };

QString without_query(QUrl url)
{
    // The URL is a copy, so the caller's stays whole. Query, fragment and trailing slash go, so
    // that "/portal/?a=1" and "/portal" on one host give the same key.
    url.setQuery(QString());
    url.setFragment(QString());
    return url.toString(QUrl::StripTrailingSlash);
}

// An owning system on another host would be handed this portal's caller's
// token for that system: only the portal's own host counts.
bool same_host(const QUrl& a, const QUrl& b)
{
    // Two URLs without a host do not match each other. Ports and schemes are not compared.
    return !a.host().isEmpty() && a.host().compare(b.host(), Qt::CaseInsensitive) == 0;
}

template <typename Task>
void watch(Portal_sign_in* chain, Task* task, void (Portal_sign_in::*complete)(),
    void (Portal_sign_in::*error)(const ServiceError&))
{
    QObject::connect(task, &PortalTask::requestComplete, chain, complete);
    QObject::connect(task, &PortalTask::requestError, chain, error);
}

} // namespace

// The steps are children of this object, which deletes them with itself. They report to one error
// slot, except the portal description: its error may only mean that a stored token has gone stale,
// so on_info_error() looks at it first.
Portal_sign_in::Portal_sign_in(Portal* portal, QObject* parent)
    : PortalTask(parent)
    , m_root(new Portal_check_root(this))
    , m_auth_info(new Portal_check_auth_info(this))
    , m_token(new Portal_generate_token(this))
    , m_oauth_code(new Portal_check_oauth_code(this))
    , m_oauth_token(new Portal_generate_oauth_token(this))
    , m_info(new PortalDownloadInfo(this))
    , m_user(new PortalDownloadUserInfo(this))
{
    setPortal(portal);
    for (PortalTask* task :
        { static_cast<PortalTask*>(m_root), static_cast<PortalTask*>(m_auth_info), static_cast<PortalTask*>(m_token),
            static_cast<PortalTask*>(m_oauth_code), static_cast<PortalTask*>(m_oauth_token),
            static_cast<PortalTask*>(m_info), static_cast<PortalTask*>(m_user) })
        task->setPortal(portal);
    watch(this, m_root, &Portal_sign_in::on_check_root_complete, &Portal_sign_in::on_step_error);
    watch(this, m_auth_info, &Portal_sign_in::on_check_auth_info_complete, &Portal_sign_in::on_step_error);
    watch(this, m_token, &Portal_sign_in::on_generate_token_complete, &Portal_sign_in::on_step_error);
    watch(this, m_oauth_code, &Portal_sign_in::on_check_oauth_code_complete, &Portal_sign_in::on_step_error);
    watch(this, m_oauth_token, &Portal_sign_in::on_generate_oauth_token_complete, &Portal_sign_in::on_step_error);
    watch(this, m_info, &Portal_sign_in::on_info_complete, &Portal_sign_in::on_info_error);
    watch(this, m_user, &Portal_sign_in::on_user_complete, &Portal_sign_in::on_step_error);
    m_code_wait.setSingleShot(true);
    connect(&m_code_wait, &QTimer::timeout, this, &Portal_sign_in::on_code_wait_over);
}

UserCredentials* Portal_sign_in::credentials() const
{
    return portal() ? portal()->credentials() : nullptr;
}

void Portal_sign_in::sign_in()
{
    if (readyState() == PortalReadyStateLoading)
        return;
    setReadyState(PortalReadyStateLoading);
    // The portal is handed over again before a step starts, here and below, because it may have
    // been replaced since construction.
    m_root->setPortal(portal());
    m_root->start();
}

void Portal_sign_in::on_check_root_complete()
{
    m_auth_info->setPortal(portal());
    m_auth_info->start();
}

void Portal_sign_in::on_check_auth_info_complete()
{
    choose_token();
}

// Picks the token route from the authentication information already held, so it can run a second
// time without asking the portal again. The order matters: no authentication information means no
// token, then comes a stored owner token, then OAuth, then user name and password. When none
// applies the chain goes on without a token.
void Portal_sign_in::choose_token()
{
    if (m_auth_info->responseValue().item(portal_key::authInfo).toMap().isEmpty()) {
        download_info();
        return;
    }
    QUrl token_services = m_auth_info->tokenServicesUrl();
    // The password goes to the token service over https only, on the
    // host and port the portal named.
    if (!token_services.isEmpty())
        token_services.setScheme(QStringLiteral("https"));
    const QUrl owner = m_auth_info->owningSystemUrl();
    // Tried before the portal's own credentials, so a usable stored token spares a token request
    // and works even if the portal holds no credentials.
    if (use_cached_owner_token(owner)) {
        download_info();
        return;
    }
    UserCredentials* held = credentials();
    if (!held) {
        download_info();
        return;
    }
    held->set_owning_system_url(owner);
    if (held->isOAuth()) {
        // User mode needs a code from the application before a token can be asked for; in other
        // modes the token step starts directly.
        if (held->oAuthClientInfo().oAuthMode() == OAuthModeUser) {
            m_oauth_code->setPortal(portal());
            m_oauth_code->start(held);
            // start() may already have settled the step, and then there is nothing to wait for.
            // The challenge time is in seconds and the timer takes milliseconds: 120 becomes
            // 120000.
            if (m_oauth_code->readyState() == PortalReadyStateLoading)
                m_code_wait.start(IdentityManager::challengeTimeoutSeconds() * 1000);
        } else {
            m_oauth_token->setPortal(portal());
            m_oauth_token->start(held);
        }
        return;
    }
    if (!token_services.isEmpty() && !held->userName().isEmpty() && !held->password().isEmpty()) {
        held->setTokenServiceUrl(token_services);
        m_token->setPortal(portal());
        m_token->start(token_services, held, portal()->url());
        return;
    }
    download_info();
}

// Looks for stored credentials of the owning system and, if they can be used, keeps them in
// m_cached, where token() looks first. They must have an unexpired token and name this owner or no
// owner at all. An entry that does not qualify is removed from the identity manager, so a later
// lookup does not meet it again.
bool Portal_sign_in::use_cached_owner_token(const QUrl& owner)
{
    if (owner.isEmpty() || !portal() || !same_host(owner, portal()->url()))
        return false;
    const QString key = without_query(owner);
    UserCredentials* found = IdentityManager::credential(QUrl(key));
    const bool names_owner
        = found && (found->owning_system_url().isEmpty() || without_query(QUrl(found->owning_system_url())) == key);
    if (found && names_owner && !found->token().isEmpty() && !found->token_expired()) {
        m_cached = found;
        found->set_owning_system_url(owner);
        return true;
    }
    IdentityManager::removeCredential(owner);
    return false;
}

void Portal_sign_in::download_info()
{
    m_info->setPortal(portal());
    m_info->downloadInfo();
}

void Portal_sign_in::on_generate_token_complete()
{
    download_info();
}

void Portal_sign_in::on_generate_oauth_token_complete()
{
    download_info();
}

void Portal_sign_in::on_code_wait_over()
{
    // The code may have arrived just as the timer ran out. Failing the step, not the chain, lets
    // the error travel the usual way through on_step_error().
    if (m_oauth_code->readyState() == PortalReadyStateLoading)
        m_oauth_code->fail(portal_error(portal_error_invalid_oauth_code));
}

void Portal_sign_in::on_check_oauth_code_complete()
{
    m_code_wait.stop();
    UserCredentials* held = credentials();
    // An answer without a code is not an error here: the chain goes on without a token.
    if (!held || held->oauth_code().isEmpty()) {
        download_info();
        return;
    }
    m_oauth_token->setPortal(portal());
    m_oauth_token->start(held);
}

// Moves the token that served this sign-in into the portal's credentials, from the stored owner
// credentials, the OAuth step or the token step, in that order. It runs once the portal
// description has come back, so a stored token that was rejected is never copied. Without
// credentials there is nowhere to store it, and only m_cached is let go.
void Portal_sign_in::store_token()
{
    UserCredentials* held = credentials();
    if (!held) {
        m_cached = nullptr;
        return;
    }
    if (m_cached) {
        UserCredentials* cached = m_cached;
        held->setToken(cached->token(), cached->referer(), cached->tokenExpiry());
        held->setTokenServiceUrl(QUrl(cached->tokenServiceUrl()));
        held->set_type(cached->type());
        // Asked after set_type(), so it answers for the type just copied. The refresh token and
        // device details are copied for OAuth alone.
        if (held->isOAuth()) {
            held->set_refresh_token(cached->refresh_token());
            held->set_user_name(cached->userName());
            held->set_device_id(cached->device_id());
            held->set_sharing_url(QUrl(cached->sharing_url()));
            held->set_ssl_required(cached->sslRequired());
        }
        m_cached = nullptr;
    } else if (held->isOAuth()) {
        if (m_oauth_token->responseValue().contains(portal_key::access_token)
            || m_oauth_token->responseValue().contains(portal_key::deviceToken))
            m_oauth_token->storeInto(held);
    } else if (m_token->responseValue().contains(portal_key::token)) {
        m_token->storeInto(held);
    }
}

void Portal_sign_in::on_info_complete()
{
    store_token();
    UserCredentials* held = credentials();
    // The step answers count too, since a portal without credentials has nowhere to keep a
    // generated token. Without a token the user step is skipped and signed_in_changed() is not
    // emitted.
    const bool has_token = (held && !held->token().isEmpty()) || m_token->responseValue().contains(portal_key::token)
        || m_oauth_token->responseValue().contains(portal_key::access_token);
    if (!has_token) {
        // Anonymous: the portal's description is all there is to read.
        setReadyState(PortalReadyStateComplete);
        return;
    }
    m_user->setPortal(portal());
    m_user->downloadUserInfo();
}

void Portal_sign_in::on_info_error(const ServiceError& error)
{
    // Only a stored token gets a second chance. Its entry is removed and m_cached cleared before
    // choosing again, so the next pass falls through to the portal's own credentials; a 498 met
    // after that ends the chain.
    if (m_cached && error.code() == token_rejected) {
        IdentityManager::removeCredential(QUrl(m_cached->owning_system_url()));
        m_cached = nullptr;
        choose_token();
        return;
    }
    on_step_error(error);
}

void Portal_sign_in::on_user_complete()
{
    // The user is set before the state changes, so a listener to either signal already finds it in
    // the portal.
    if (portal())
        portal()->set_user(m_user->userInfo());
    setReadyState(PortalReadyStateComplete);
    emit signed_in_changed();
}

void Portal_sign_in::on_step_error(const ServiceError& error)
{
    // Stopped here as well, or the timer could run on after the chain has ended.
    m_code_wait.stop();
    fail(error);
}

void Portal_sign_in::sign_out()
{
    m_cached = nullptr;
    if (UserCredentials* held = credentials()) {
        held->clear_token();
        held->clear_referer();
        held->set_oauth_code(QString());
        held->set_refresh_token(QString());
        IdentityManager::removeCredential(QUrl(held->owning_system_url()));
    }
    // The step answers must go too, because token() falls back on them once the credentials are
    // empty.
    reset_steps();
    if (portal())
        portal()->set_user(PortalUserInfo());
    emit signed_in_changed();
}

void Portal_sign_in::reset()
{
    sign_out();
    PortalTask::reset();
}

void Portal_sign_in::reset_steps()
{
    for (PortalTask* task :
        { static_cast<PortalTask*>(m_root), static_cast<PortalTask*>(m_auth_info), static_cast<PortalTask*>(m_token),
            static_cast<PortalTask*>(m_oauth_code), static_cast<PortalTask*>(m_oauth_token),
            static_cast<PortalTask*>(m_info), static_cast<PortalTask*>(m_user) })
        task->reset();
}

QString Portal_sign_in::token() const
{
    if (m_cached && !m_cached->token().isEmpty())
        return m_cached->token();
    if (UserCredentials* held = credentials(); held && !held->token().isEmpty())
        return held->token();
    const QString generated = m_token->token();
    if (!generated.isEmpty())
        return generated;
    // The OAuth answer may hold its token at the top or inside a device token entry:
    // {"access_token":"abc"} and {"deviceToken":{"access_token":"abc"}} both give "abc".
    const PortalRestValue answer = m_oauth_token->responseValue();
    const PortalRestValue source
        = answer.contains(portal_key::deviceToken) ? answer.item(portal_key::deviceToken) : answer;
    return source.item(portal_key::access_token).toString();
}

// Writes into the answers of both token steps, in whichever of the two OAuth shapes is present.
// token() still prefers a stored owner token or one in the portal's credentials.
void Portal_sign_in::set_token(const QString& token)
{
    m_token->responseValue().item(portal_key::token).setString(token);
    PortalRestValue& answer = m_oauth_token->responseValue();
    if (answer.contains(portal_key::deviceToken))
        answer.item(portal_key::deviceToken).item(portal_key::access_token).setString(token);
    else
        answer.item(portal_key::access_token).setString(token);
}

QDateTime Portal_sign_in::expires() const
{
    UserCredentials* held = credentials();
    return held ? held->tokenExpiry() : m_token->expires();
}

void Portal_sign_in::set_expires(const QDateTime& expires)
{
    // Kept in the token step's answer as milliseconds since the epoch.
    m_token->responseValue().item(portal_key::expires).setInt64(expires.toMSecsSinceEpoch());
}

QString Portal_sign_in::current_version() const
{
    return m_root->currentVersion();
}

QString Portal_sign_in::json() const
{
    QVariantMap document;
    document.insert(QString(version_key), m_root->responseValue().toMap());
    document.insert(QString(token_services_url_key), m_auth_info->responseValue().toMap());
    document.insert(QString(token_key), m_token->responseValue().toMap());
    return variant_to_json(document);
}

void Portal_sign_in::set_json(const QString& text)
{
    QVariantMap document;
    // Text that is not a JSON object changes nothing. A document that parses replaces all three
    // answers, even those whose key it lacks. The OAuth answers are not part of it.
    if (!json_to_variant_map(document, text))
        return;
    m_root->setResponseValue(PortalRestValue(document.value(QString(version_key))));
    m_auth_info->setResponseValue(PortalRestValue(document.value(QString(token_services_url_key))));
    m_token->setResponseValue(PortalRestValue(document.value(QString(token_key))));
}

} // namespace VexaRuntimeQt
