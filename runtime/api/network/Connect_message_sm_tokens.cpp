// The connection state machine's token steps: the service's information
// page, the token services of the server and of the portal that owns it,
// OAuth grants, and tokens that are refused.

#include "network/Connect_message_sm.h"

#include "core/ServiceError.h"
#include "core/json_to_variant.h"
#include "network/IdentityManager.h"
#include "network/UserCredentials.h"
#include "network/authentication_urls.h"
#include "network/credential_keys.h"
#include "network/request_bodies.h"
#include "network/token_answer.h"
#include "vocabulary/portal_http_texts.h"

#include <QNetworkRequest>
#include <QUrlQuery>
#include <QVariantMap>

namespace VexaRuntimeQt {

namespace {

// Tokens are short; an answer far beyond any is no token.
constexpr int max_token_answer_size = 64 * 1024;

// The domain of the default portal: a federated server it owns still gets
// the user's own account with the portal token.
constexpr QLatin1String online_portal_domain { "terrix.com"_latin1 };

// A text without a scheme parses as a path, so its host is empty, as it is for empty text.
QString host_of(const QString& url)
{
    return QUrl(url).host();
}

} // namespace

// Repeats the service request with the token of m_cached_credentials, or with an empty token when
// there are none.
void Connect_message_sm::cached_token_server()
{
    const QString token = m_cached_credentials ? m_cached_credentials->token() : QString();
    send_request(QNetworkRequest(request_url(false, true, token)), false, QByteArray());
}

// Records the refusal as status 6, then forgets the borrowed token in both places it is kept, this
// request's copy and the cache entry. If the entry stayed, later requests to the same server would
// pick up the refused token again.
void Connect_message_sm::invalid_cached_token()
{
    m_message.status = 6;
    m_message.response = m_reply_body;
    m_cached_credentials.reset();
    // With the address cleared, authentication_required no longer takes its short way and asks for
    // the information page again. OAuth credentials keep theirs, since generate_oauth_token posts
    // to it.
    if (credentials_now() && !is_oauth())
        credentials_now()->setTokenServiceUrl(QUrl());
    IdentityManager::removeCredential(QUrl(key_url()));
    post_code(5);
}

// Credentials that already know their token service skip the information page: code 3 is posted as
// if a page had been answered. OAuth credentials ask for the page even when they have an address.
void Connect_message_sm::authentication_required()
{
    UserCredentials* credentials = credentials_now();
    if (credentials && !credentials->tokenServiceUrl().isEmpty() && !is_oauth()) {
        post_code(3);
        return;
    }
    const QUrl info = information_page_url(m_message.url, m_switch_scheme);
    // The switch of scheme holds for one page request. info_page_http_error sets it again when it
    // wants another.
    m_switch_scheme = false;
    send_request(QNetworkRequest(info), false, QByteArray());
}

void Connect_message_sm::info_page_ssl_error()
{
    // An information page that fails its handshake is not asked for again
    // in the clear: what follows it would go the same way.
    fail(m_reply_body, 7);
}

void Connect_message_sm::info_page_http_error()
{
    // Only an http page is asked for once more, over https.
    if (m_http_retry_used || m_message.url.scheme().compare(QLatin1String("http"), Qt::CaseInsensitive) != 0) {
        // The retry is spent, so the flag is cleared before the request fails.
        m_http_retry_used = false;
        fail(m_reply_body, 7);
        return;
    }
    // Both flags are needed: m_switch_scheme makes the next request in authentication_required
    // change scheme, and m_http_retry_used makes a second failure end here instead of going round
    // again.
    m_switch_scheme = true;
    m_http_retry_used = true;
    post_code(5);
}

// Works out which token service to ask and with what proof: an account, the owning portal's token,
// or neither. It can run twice in one request, since token_server comes back through here after it
// has obtained the portal's token.
void Connect_message_sm::info_page()
{
    UserCredentials* credentials = credentials_now();
    QString token_url = credentials ? credentials->tokenServiceUrl() : QString();
    QString owner_url = credentials ? credentials->owning_system_url() : QString();
    // Hosts these credentials authenticate with already.
    const QString known_owner_host = host_of(owner_url);
    // Both hosts are read before the page's answer can replace token_url and owner_url. Taken
    // later, they would only confirm what the page itself named, and the check before the password
    // is sent would prove nothing.
    const QString known_token_host = host_of(token_url);
    if (credentials)
        credentials->set_type(1);

    if (token_url.isEmpty() || is_oauth()) {
        // The error mark is looked for in the first 15 bytes only, and a reply shorter than that
        // is parsed as a page. A reply that begins with an error object has the mark at its second
        // byte, so the address is derived from the service's own.
        const bool derive
            = m_reply_body.isEmpty() || (m_reply_body.size() >= 15 && m_reply_body.left(15).contains("\"error\""));
        if (derive) {
            token_url = derived_token_url(m_message.url).toString();
        } else {
            QVariantMap page;
            json_to_variant_map(page, QString::fromUtf8(m_reply_body));
            if (!page.isEmpty()) {
                // A page without authInfo gives an empty address here, which also replaces the one
                // the credentials had.
                token_url = page.value(QStringLiteral("authInfo"))
                                .toMap()
                                .value(QStringLiteral("tokenServicesUrl"))
                                .toString();
                // Kept beyond this call, because in the second round token_url may come from the
                // credentials instead of from a page.
                if (!token_url.isEmpty())
                    m_info_token_services_url = token_url;
                // A page that does not mention an owner leaves the one the credentials already
                // name.
                if (page.contains(QStringLiteral("owningSystemUrl")))
                    owner_url = page.value(QStringLiteral("owningSystemUrl")).toString();
            }
        }
    }
    if (credentials)
        credentials->set_owning_system_url(QUrl(owner_url));

    bool owner_token_in_use = false;
    if (!owner_url.isEmpty()) {
        // Credentials deleted since they lent their token lend it no more.
        if (!m_owner_source)
            m_owner_credentials.reset();
        if (!m_owner_credentials)
            m_owner_credentials.reset(IdentityManager::credential_copy(QUrl(owner_url), &m_owner_source));
        // An expired token is dropped from the cache as well as from this request, so that no
        // later request borrows it.
        if (m_owner_credentials && m_owner_credentials->token_expired()) {
            m_owner_credentials.reset();
            IdentityManager::removeCredential(QUrl(owner_url));
        }
        // The copy is used only if its own owning system has the same host as this server's owner.
        // Otherwise the portal's token would be offered for a server of another portal.
        if (m_owner_credentials
            && host_of(owner_url).compare(host_of(m_owner_credentials->owning_system_url()), Qt::CaseInsensitive) != 0)
            m_owner_credentials.reset();
        owner_token_in_use = m_owner_credentials != nullptr;
        // With the portal's token in hand, the service to ask is the one the information page
        // named, not the one stored in the credentials.
        if (owner_token_in_use && !m_info_token_services_url.isEmpty())
            token_url = m_info_token_services_url;
    }
    // OAuth credentials send no form from here; their grant is built in generate_oauth_token. Once
    // a portal token is in use they go on below like the others, to exchange it at the server's
    // token service.
    if (!owner_token_in_use && is_oauth()) {
        post_code(credentials->oAuthClientInfo().oAuthMode() == 1 ? 10 : 5);
        return;
    }

    QUrl url(token_url);
    if (credentials)
        credentials->setTokenServiceUrl(url);
    // With credentials present, the account is held back only while an owner's token is in use and
    // the owner's address does not end in the default portal's domain.
    const bool use_account
        = credentials && (owner_url.isEmpty() || owner_url.endsWith(online_portal_domain) || !owner_token_in_use);
    const QString user = credentials ? credentials->userName() : QString();
    const QString password = credentials ? credentials->password() : QString();
    if (use_account && !user.isEmpty() && !password.isEmpty()) {
        // A password goes only over https, to the service's own host or one
        // these credentials authenticate with already.
        const QString token_host = url.host();
        const bool known_host = token_host.compare(m_message.url.host(), Qt::CaseInsensitive) == 0
            || (!known_owner_host.isEmpty() && token_host.compare(known_owner_host, Qt::CaseInsensitive) == 0)
            || (!known_token_host.isEmpty() && token_host.compare(known_token_host, Qt::CaseInsensitive) == 0);
        if (url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0 || !known_host) {
            // The refusal takes the place of the page in m_reply_body, shaped like a service's own
            // error, because the steps that report a failure read their text from there.
            m_reply_body = ServiceError(-1, QStringLiteral("Unable to generate token."),
                QStringLiteral("The token service is not one these credentials may be sent to."))
                               .toJson()
                               .toUtf8();
            post_code(4);
            return;
        }
        add_encoded_query_item(url, QStringLiteral("username"), user);
        add_encoded_query_item(url, QStringLiteral("password"), password);
    } else if (owner_url.isEmpty()) {
        // Only a server without an owner gets the literal text null for both fields. With an owner
        // and no full account, neither field is added.
        add_encoded_query_item(url, QStringLiteral("username"), QStringLiteral("null"));
        add_encoded_query_item(url, QStringLiteral("password"), QStringLiteral("null"));
    }
    add_encoded_query_item(url, QStringLiteral("clientid"), runtime_referer_client_id());
    add_encoded_query_item(url, QStringLiteral("_servicesUrl"), QStringLiteral("1"));
    add_encoded_query_item(url, QStringLiteral("request"), QStringLiteral("gettoken"));
    // Only an address whose path ends in generateToken gets the portal's token, the server it is
    // wanted for and the referer. A path ending in tokens, for example, gets none of the three.
    if (url.path().endsWith(QLatin1String("generateToken"))) {
        if (owner_token_in_use) {
            add_encoded_query_item(url, QStringLiteral("token"), m_owner_credentials->token());
            add_encoded_query_item(url, QStringLiteral("serverUrl"), server_root(QUrl(key_url())));
        }
        add_encoded_query_item(url, QStringLiteral("referer"), runtime_referer());
    }
    add_encoded_query_item(url, QStringLiteral("f"), QStringLiteral("json"));
    // The fields were collected as a query only for convenience. They move to the body here, and
    // RemoveQuery takes them off the address, so the password and token do not travel in the URL.
    const QByteArray form = form_url_encoded(QUrlQuery(url));
    send_request(QNetworkRequest(url.adjusted(QUrl::RemoveQuery)), true, form);
}

void Connect_message_sm::token_server()
{
    // Checked before parsing. An answer of exactly 65536 bytes still passes.
    if (m_reply_body.size() > max_token_answer_size) {
        fail_with(-1, QStringLiteral("Unable to generate token."),
            QStringLiteral("The token service's answer is too large to be a token."), 7);
        return;
    }
    UserCredentials* credentials = credentials_now();
    // While an owner's token is held, the answer comes from the server's token service and not
    // from an OAuth grant, even for OAuth credentials, so it must be read in the plain form.
    const bool oauth_answer = is_oauth() && !m_owner_credentials;
    const Token_answer answer = read_token_answer(
        m_reply_body, oauth_answer, credentials ? credentials->oAuthClientInfo().clientId() : QString());
    // An answer without a token would only lead to the same question again.
    if (answer.token.isEmpty()) {
        fail(m_reply_body, 7);
        return;
    }
    if (credentials) {
        credentials->setToken(answer.token, answer.referer, answer.expiry);
        credentials->set_ssl_required(answer.ssl_required);
        credentials->set_type(1);
        // Only a grant's answer carries these values. The token service is set to the portal's
        // OAuth address, where generate_oauth_token sends the next refresh.
        if (oauth_answer) {
            const QString sharing = credentials->owning_system_url() + QLatin1String("/sharing");
            credentials->set_user_name(answer.user_name);
            credentials->setTokenServiceUrl(QUrl(sharing + QLatin1String("/oauth2/token")));
            credentials->set_refresh_token(answer.refresh_token);
            credentials->set_device_id(answer.device_id);
            credentials->set_sharing_url(QUrl(sharing));
        }
    }
    // Ends the exchange and repeats the service request with the new token. A server without an
    // owner gets here on its first answer. An owned one first falls through to the lines below
    // with the portal's token, and arrives here on the second answer, when m_owner_credentials is
    // set.
    if (!credentials || credentials->owning_system_url().isEmpty() || m_owner_credentials) {
        m_owner_credentials.reset();
        send_request(QNetworkRequest(request_url(true, true, answer.token)), false, QByteArray());
        return;
    }
    // The owning portal's token: the server's own token service is asked
    // next, with it.
    m_owner_credentials.reset(credentials->createInstance(nullptr));
    // info_page discards the copy when its source is null, so without this line the token just
    // obtained would be lost in the next round.
    m_owner_source = credentials;
    // Stored under the portal's address, so that requests to other servers of the same portal can
    // borrow the token.
    if (IdentityManager::autoCacheCredentials())
        IdentityManager::setCredential(credentials, QUrl(credentials->owning_system_url()));
    post_code(5);
}

// After invalid_cached_token has dropped the borrowed copy, credentials that then obtain a token
// of their own are cached in place of the removed entry.
void Connect_message_sm::secured_service()
{
    // Only credentials that obtained their token here are cached. A token
    // copied from the cache leaves the entry to the object it came from: the
    // application's, which outlives this request's credentials (a task's
    // own go with the task) and may go on renewing its token.
    if (IdentityManager::autoCacheCredentials() && credentials_now() && !m_cached_credentials)
        IdentityManager::setCredential(credentials_now(), QUrl(key_url()));
    post_code(5);
}

void Connect_message_sm::invalid_token()
{
    m_message.status = 6;
    m_message.response = m_reply_body;
    if (is_oauth()) {
        ServiceError error;
        error.fromJson(QString::fromUtf8(m_reply_body));
        // An expired refresh token is cleared because generate_oauth_token prefers it to every
        // other grant and would send it again.
        if (error.code() == 498
            && error.message().contains(QLatin1String("refresh_token expired"), Qt::CaseInsensitive)) {
            credentials_now()->set_refresh_token(QString());
            post_code(12);
            return;
        }
    } else if (credentials_now()) {
        // Without the address, authentication_required asks for the information page instead of
        // going straight back to the same token service.
        credentials_now()->setTokenServiceUrl(QUrl());
    }
    post_code(5);
}

// Chooses the grant in order of preference: a refresh token if there is one, then the client's own
// credentials in mode 2, and otherwise the user's authorization code.
void Connect_message_sm::generate_oauth_token()
{
    UserCredentials* credentials = credentials_now();
    if (!credentials) {
        fail(m_reply_body, 7);
        return;
    }
    const OAuthClientInfo client = credentials->oAuthClientInfo();
    QUrl url(credentials->tokenServiceUrl());
    // The scheme is forced, whatever the stored address says, because the form carries secrets.
    url.setScheme(QStringLiteral("https"));
    QUrlQuery form;
    const QString refresh = credentials->refresh_token();
    if (!refresh.isEmpty()) {
        form.addQueryItem(QStringLiteral("grant_type"), QStringLiteral("refresh_token"));
        // QUrlQuery leaves a plus sign as it is, and a form reader takes that for a space. Encoded
        // beforehand, a+b becomes a%2Bb and arrives intact.
        form.addQueryItem(QStringLiteral("refresh_token"), QString::fromLatin1(QUrl::toPercentEncoding(refresh)));
    } else if (client.oAuthMode() == 2) {
        form.addQueryItem(QStringLiteral("grant_type"), QStringLiteral("client_credentials"));
    } else {
        form.addQueryItem(QStringLiteral("grant_type"), QStringLiteral("authorization_code"));
        form.addQueryItem(
            QStringLiteral("code"), QString::fromLatin1(QUrl::toPercentEncoding(credentials->oauth_code())));
        form.addQueryItem(
            QStringLiteral("redirect_uri"), QString::fromLatin1(QUrl::toPercentEncoding(client.redirectUri())));
    }
    form.addQueryItem(QStringLiteral("client_id"), QString::fromLatin1(QUrl::toPercentEncoding(client.clientId())));
    // A client without a secret sends no such field, rather than an empty one.
    if (!client.clientSecret().isEmpty())
        form.addQueryItem(
            QStringLiteral("client_secret"), QString::fromLatin1(QUrl::toPercentEncoding(client.clientSecret())));
    form.addQueryItem(QStringLiteral("f"), QStringLiteral("json"));
    // The secret, the code and the refresh token go in the body, never in
    // the URL.
    send_request(QNetworkRequest(url.adjusted(QUrl::RemoveQuery)), true, form_url_encoded(form));
}

} // namespace VexaRuntimeQt
