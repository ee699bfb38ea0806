#include "network/Connect_message_sm.h"

#include "core/ServiceError.h"
#include "core/json_to_variant.h"
#include "network/Error_code_event.h"
#include "network/IdentityManager.h"
#include "network/Identity_manager_impl.h"
#include "network/Transition_on_response.h"
#include "network/UserCredentials.h"
#include "network/authentication_urls.h"
#include "network/connection_transitions.h"
#include "network/credential_keys.h"
#include "network/do_post_setting.h"
#include "network/request_bodies.h"
#include "network/token_answer.h"
#include "vocabulary/portal_http_texts.h"

#include <QDateTime>
#include <QFileDevice>
#include <QFileInfo>
#include <QFinalState>
#include <QIODevice>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QState>
#include <QUrlQuery>
#include <QVariantMap>

namespace VexaRuntimeQt {

namespace {

constexpr int upload_part_size = 2000000;
// No request waits longer for its transfer to go on.
constexpr int connect_transfer_timeout_ms = 120000;
// Tokens are short; an answer far beyond any is no token.
constexpr int max_token_answer_size = 64 * 1024;

// The domain of the default portal: a federated server it owns still gets
// the user's own account with the portal token.
constexpr QLatin1String online_portal_domain { "terrix.com"_latin1 };

QUrl without_query(QUrl url)
{
    url.setQuery(QString());
    return url;
}

QString host_of(const QString& url)
{
    return QUrl(url).host();
}

} // namespace

Connect_message_sm::Connect_message_sm(QNetworkAccessManager* access_manager, const Connect_message& message)
    : m_message(message)
    , m_credentials(message.credentials)
    , m_access_manager(access_manager)
    , m_boundary_number(QString::number(QDateTime::currentMSecsSinceEpoch()))
{
    m_challenge_timer.setSingleShot(true);
}

Connect_message_sm::~Connect_message_sm()
{
    m_challenge_timer.stop();
}

void Connect_message_sm::build_machine()
{
    for (int s = 0; s < connection_state_count; ++s) {
        if (static_cast<Connection_state>(s) == Connection_state::final_state)
            m_states.push_back(new QFinalState(&m_machine));
        else
            m_states.push_back(new QState(&m_machine));
    }
    for (const Connection_transition& step : connection_transitions()) {
        auto* transition
            = new Transition_on_response(step.code, static_cast<QState*>(m_states[std::size_t(step.from)]));
        transition->setTargetState(m_states[std::size_t(step.to)]);
    }
    m_machine.setInitialState(m_states.front());

    using S = Connection_state;
    const std::pair<S, void (Connect_message_sm::*)()> entries[] = {
        { S::check_for_authentication, &Connect_message_sm::check_for_authentication },
        { S::authentication_required, &Connect_message_sm::authentication_required },
        { S::open_layer, &Connect_message_sm::open_layer },
        { S::multipart_upload_part, &Connect_message_sm::multipart_upload_part },
        { S::multipart_upload_commit, &Connect_message_sm::multipart_upload_commit },
        { S::invalid_url, &Connect_message_sm::invalid_url },
        { S::info_page_ssl_error, &Connect_message_sm::info_page_ssl_error },
        { S::info_page_http_error, &Connect_message_sm::info_page_http_error },
        { S::info_page, &Connect_message_sm::info_page },
        { S::token_server, &Connect_message_sm::token_server },
        { S::cached_token_server, &Connect_message_sm::cached_token_server },
        { S::generate_oauth_token, &Connect_message_sm::generate_oauth_token },
        { S::check_oauth_code, &Connect_message_sm::check_oauth_code },
        { S::invalid_oauth_code, &Connect_message_sm::invalid_oauth_code },
        { S::invalid_credentials, &Connect_message_sm::invalid_credentials },
        { S::secured_service, &Connect_message_sm::secured_service },
        { S::invalid_token, &Connect_message_sm::invalid_token },
        { S::invalid_cached_token, &Connect_message_sm::invalid_cached_token },
        { S::http_error, &Connect_message_sm::http_error },
    };
    for (const auto& [state, slot] : entries)
        connect(static_cast<QState*>(m_states[std::size_t(state)]), &QState::entered, this, slot);
    connect(&m_machine, &QStateMachine::finished, this, &Connect_message_sm::state_machine_finished);
    m_machine.start();
    connect(IdentityManager::instance()->impl(), &Identity_manager_impl::oauth_code_complete, this,
        &Connect_message_sm::on_auth_code_complete);
    connect(&m_challenge_timer, &QTimer::timeout, this, &Connect_message_sm::on_timeout);
}

void Connect_message_sm::post_code(int code)
{
    m_machine.postEvent(new Error_code_event(code), QStateMachine::NormalPriority);
}

bool Connect_message_sm::is_oauth() const
{
    return credentials_now() && credentials_now()->isOAuth();
}

QString Connect_message_sm::key_url() const
{
    return without_query(m_message.url).toString();
}

QUrl Connect_message_sm::request_url(bool register_body, bool add_json, const QString& token)
{
    QUrl url = m_message.url;
    if (m_message.multipart) {
        url.setPath(url.path() + QLatin1String("/uploads/register"));
        add_encoded_query_item(url, QStringLiteral("itemName"), m_message.file_name);
        if (register_body)
            m_message.body = form_url_encoded(QUrlQuery(url));
    }
    if (add_json)
        add_encoded_query_item(url, QStringLiteral("f"), QStringLiteral("json"));
    if (!token.isEmpty())
        add_encoded_query_item(url, QStringLiteral("token"), token);
    return url;
}

void Connect_message_sm::send_request(QNetworkRequest request, bool force_post, const QByteArray& body)
{
    request.setRawHeader("User-Agent", runtime_user_agent().toUtf8());
    request.setTransferTimeout(connect_transfer_timeout_ms);
    if (credentials_now()) {
        const QString referer = credentials_now()->referer();
        if (!referer.isEmpty())
            request.setRawHeader("Referer", referer.toUtf8());
    }
    const bool file_part = !m_message.file_name.isEmpty() && (!m_message.multipart || m_message.upload_phase == 1);
    const QByteArray boundary = multipart_boundary(m_boundary_number);
    // A file part always goes with its boundary, whatever content type the
    // message names.
    if (file_part)
        request.setHeader(
            QNetworkRequest::ContentTypeHeader, multipart_content_type(QString::fromLatin1(boundary)).toUtf8());
    else if (!m_message.content_type.isEmpty())
        request.setHeader(QNetworkRequest::ContentTypeHeader, m_message.content_type.toUtf8());

    auto post = [&](const QByteArray& content) {
        m_last_body = content;
        return m_access_manager->post(request, content);
    };
    auto form_post = [&](const QByteArray& form) {
        if (!request.header(QNetworkRequest::ContentTypeHeader).isValid())
            request.setHeader(QNetworkRequest::ContentTypeHeader, QString(form_urlencoded_content_type));
        return post(form);
    };

    QNetworkReply* reply = nullptr;
    const QUrlQuery query(request.url());
    if (m_message.method == 0 || force_post) {
        if (file_part)
            reply = post(multipart_body(m_message, boundary));
        else
            reply = form_post(body.isEmpty() ? m_message.body : body);
    } else if ((do_post_enabled() && m_message.rest_request) || query.hasQueryItem(QStringLiteral("token"))) {
        // A token never travels in a URL, which servers and proxies log.
        request.setUrl(without_query(request.url()));
        reply = form_post(form_url_encoded(query));
    } else {
        reply = m_access_manager->get(request);
    }
    connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64) {
        if (received > Connect_message_sm::max_reply_size)
            reply->abort();
    });
    m_current_reply = reply;
}

void Connect_message_sm::fail(const QByteArray& response, int code)
{
    m_message.status = 6;
    m_message.response = response;
    post_code(code);
}

void Connect_message_sm::fail_with(int error_code, const QString& message, const QString& details, int code)
{
    fail(ServiceError(error_code, message, details).toJson().toUtf8(), code);
}

void Connect_message_sm::check_for_authentication()
{
    const QUrl key(key_url());
    UserCredentials* found = IdentityManager::credential(key);
    if (!found || found->token().isEmpty() || found->token_expired()) {
        IdentityManager::removeCredential(key);
    } else {
        m_cached_credentials = found;
        UserCredentials* credentials = credentials_now();
        if (credentials && credentials != found) {
            credentials->setToken(found->token(), found->referer(), found->tokenExpiry());
            credentials->setTokenServiceUrl(QUrl(found->tokenServiceUrl()));
            credentials->set_type(found->type());
            if (credentials->isOAuth()) {
                credentials->set_user_name(found->userName());
                credentials->set_refresh_token(found->refresh_token());
                credentials->set_device_id(found->device_id());
                credentials->set_sharing_url(QUrl(found->sharing_url()));
                credentials->set_ssl_required(found->sslRequired());
            }
        }
        post_code(5);
        return;
    }
    send_request(QNetworkRequest(request_url(true, m_message.rest_request, QString())), false, QByteArray());
}

void Connect_message_sm::cached_token_server()
{
    const QString token = m_cached_credentials ? m_cached_credentials->token() : QString();
    send_request(QNetworkRequest(request_url(false, true, token)), false, QByteArray());
}

void Connect_message_sm::invalid_cached_token()
{
    m_message.status = 6;
    m_message.response = m_reply_body;
    m_cached_credentials = nullptr;
    if (credentials_now() && !is_oauth())
        credentials_now()->setTokenServiceUrl(QUrl());
    IdentityManager::removeCredential(QUrl(key_url()));
    post_code(5);
}

void Connect_message_sm::authentication_required()
{
    UserCredentials* credentials = credentials_now();
    if (credentials && !credentials->tokenServiceUrl().isEmpty() && !is_oauth()) {
        post_code(3);
        return;
    }
    const QUrl info = information_page_url(m_message.url, m_switch_scheme);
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
        m_http_retry_used = false;
        fail(m_reply_body, 7);
        return;
    }
    m_switch_scheme = true;
    m_http_retry_used = true;
    post_code(5);
}

void Connect_message_sm::info_page()
{
    UserCredentials* credentials = credentials_now();
    QString token_url = credentials ? credentials->tokenServiceUrl() : QString();
    QString owner_url = credentials ? credentials->owning_system_url() : QString();
    // Hosts these credentials authenticate with already.
    const QString known_owner_host = host_of(owner_url);
    const QString known_token_host = host_of(token_url);
    if (credentials)
        credentials->set_type(1);

    if (token_url.isEmpty() || is_oauth()) {
        const bool derive
            = m_reply_body.isEmpty() || (m_reply_body.size() >= 15 && m_reply_body.left(15).contains("\"error\""));
        if (derive) {
            token_url = derived_token_url(m_message.url).toString();
        } else {
            QVariantMap page;
            json_to_variant_map(page, QString::fromUtf8(m_reply_body));
            if (!page.isEmpty()) {
                token_url = page.value(QStringLiteral("authInfo"))
                                .toMap()
                                .value(QStringLiteral("tokenServicesUrl"))
                                .toString();
                if (!token_url.isEmpty())
                    m_info_token_services_url = token_url;
                if (page.contains(QStringLiteral("owningSystemUrl")))
                    owner_url = page.value(QStringLiteral("owningSystemUrl")).toString();
            }
        }
    }
    if (credentials)
        credentials->set_owning_system_url(QUrl(owner_url));

    bool owner_token_in_use = false;
    if (!owner_url.isEmpty()) {
        if (!m_owner_credentials)
            m_owner_credentials = IdentityManager::credential(QUrl(owner_url));
        if (m_owner_credentials && m_owner_credentials->token_expired()) {
            m_owner_credentials = nullptr;
            IdentityManager::removeCredential(QUrl(owner_url));
        }
        if (m_owner_credentials
            && host_of(owner_url).compare(host_of(m_owner_credentials->owning_system_url()), Qt::CaseInsensitive) != 0)
            m_owner_credentials = nullptr;
        owner_token_in_use = m_owner_credentials != nullptr;
        if (owner_token_in_use && !m_info_token_services_url.isEmpty())
            token_url = m_info_token_services_url;
    }
    if (!owner_token_in_use && is_oauth()) {
        post_code(credentials->oAuthClientInfo().oAuthMode() == 1 ? 10 : 5);
        return;
    }

    QUrl url(token_url);
    if (credentials)
        credentials->setTokenServiceUrl(url);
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
        add_encoded_query_item(url, QStringLiteral("username"), QStringLiteral("null"));
        add_encoded_query_item(url, QStringLiteral("password"), QStringLiteral("null"));
    }
    add_encoded_query_item(url, QStringLiteral("clientid"), runtime_referer_client_id());
    add_encoded_query_item(url, QStringLiteral("_servicesUrl"), QStringLiteral("1"));
    add_encoded_query_item(url, QStringLiteral("request"), QStringLiteral("gettoken"));
    if (url.path().endsWith(QLatin1String("generateToken"))) {
        if (owner_token_in_use) {
            add_encoded_query_item(url, QStringLiteral("token"), m_owner_credentials->token());
            add_encoded_query_item(url, QStringLiteral("serverUrl"), server_root(QUrl(key_url())));
        }
        add_encoded_query_item(url, QStringLiteral("referer"), runtime_referer());
    }
    add_encoded_query_item(url, QStringLiteral("f"), QStringLiteral("json"));
    const QByteArray form = form_url_encoded(QUrlQuery(url));
    send_request(QNetworkRequest(without_query(url)), true, form);
}

void Connect_message_sm::token_server()
{
    if (m_reply_body.size() > max_token_answer_size) {
        fail_with(-1, QStringLiteral("Unable to generate token."),
            QStringLiteral("The token service's answer is too large to be a token."), 7);
        return;
    }
    UserCredentials* credentials = credentials_now();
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
        if (oauth_answer) {
            const QString sharing = credentials->owning_system_url() + QLatin1String("/sharing");
            credentials->set_user_name(answer.user_name);
            credentials->setTokenServiceUrl(QUrl(sharing + QLatin1String("/oauth2/token")));
            credentials->set_refresh_token(answer.refresh_token);
            credentials->set_device_id(answer.device_id);
            credentials->set_sharing_url(QUrl(sharing));
        }
    }
    if (!credentials || credentials->owning_system_url().isEmpty() || m_owner_credentials) {
        m_owner_credentials = nullptr;
        send_request(QNetworkRequest(request_url(true, true, answer.token)), false, QByteArray());
        return;
    }
    // The owning portal's token: the server's own token service is asked
    // next, with it.
    m_owner_credentials = credentials;
    if (IdentityManager::autoCacheCredentials())
        IdentityManager::setCredential(credentials, QUrl(credentials->owning_system_url()));
    post_code(5);
}

void Connect_message_sm::secured_service()
{
    if (IdentityManager::autoCacheCredentials() && credentials_now())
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
        if (error.code() == 498
            && error.message().contains(QLatin1String("refresh_token expired"), Qt::CaseInsensitive)) {
            credentials_now()->set_refresh_token(QString());
            post_code(12);
            return;
        }
    } else if (credentials_now()) {
        credentials_now()->setTokenServiceUrl(QUrl());
    }
    post_code(5);
}

void Connect_message_sm::invalid_credentials()
{
    m_message.status = 6;
    m_message.response = m_reply_body;
    UserCredentials* credentials = credentials_now();
    if (credentials && IdentityManager::hasUserCredentialsReceiver()) {
        m_credentials_snapshot.reset(credentials->createInstance(nullptr));
        connect(credentials, &UserCredentials::credentialsChanged, this, &Connect_message_sm::on_credentials_changed,
            Qt::UniqueConnection);
        start_challenge_timer();
        IdentityManager* manager = IdentityManager::instance();
        const QString url = key_url();
        QMetaObject::invokeMethod(
            manager, [manager, url, credentials] { emit manager->userCredentialsRequired(url, credentials); });
        return;
    }
    post_code(5);
}

void Connect_message_sm::on_credentials_changed()
{
    UserCredentials* credentials = credentials_now();
    if (!m_credentials_snapshot || !credentials || credentials->equals(m_credentials_snapshot.get()))
        return;
    if (credentials->userName().isEmpty() != credentials->password().isEmpty())
        return;
    m_challenge_timer.stop();
    disconnect(credentials, &UserCredentials::credentialsChanged, this, &Connect_message_sm::on_credentials_changed);
    drop_snapshot();
    post_code(3);
}

void Connect_message_sm::check_oauth_code()
{
    UserCredentials* credentials = credentials_now();
    if (credentials && !credentials->oauth_code().isEmpty()) {
        post_code(3);
        return;
    }
    if (credentials && IdentityManager::hasOAuthCodeReceiver()) {
        start_challenge_timer();
        IdentityManager* manager = IdentityManager::instance();
        const QString url = current_authorize_url();
        QMetaObject::invokeMethod(manager, [manager, url] { emit manager->oAuthCodeRequired(url); });
        return;
    }
    fail_with(401, QStringLiteral("You are not authorized to access this information"),
        QStringLiteral("Invalid credentials"), 5);
}

QString Connect_message_sm::current_authorize_url() const
{
    const UserCredentials* credentials = credentials_now();
    return credentials ? authorize_url(credentials->tokenServiceUrl(), credentials->oAuthClientInfo()) : QString();
}

void Connect_message_sm::on_auth_code_complete(const QString& url, const QString& code)
{
    // Both sides written alike: the application may hand the address back in
    // another encoding.
    const QString mine = QUrl(current_authorize_url()).toString(QUrl::FullyEncoded);
    if (!credentials_now() || QUrl(url).toString(QUrl::FullyEncoded).compare(mine, Qt::CaseInsensitive) != 0)
        return;
    m_challenge_timer.stop();
    if (code.isEmpty()) {
        post_code(11);
        return;
    }
    credentials_now()->set_oauth_code(code);
    post_code(3);
}

void Connect_message_sm::on_timeout()
{
    if (credentials_now())
        disconnect(
            credentials_now(), &UserCredentials::credentialsChanged, this, &Connect_message_sm::on_credentials_changed);
    drop_snapshot();
    fail_with(
        -1, QStringLiteral("Timeout occured"), QStringLiteral("A timeout occured while waiting for user input."), 13);
}

void Connect_message_sm::invalid_oauth_code()
{
    fail_with(-1, QStringLiteral("Invalid OAuth code"),
        QStringLiteral("An invalid OAuth authorization code was supplied."), 5);
}

void Connect_message_sm::generate_oauth_token()
{
    UserCredentials* credentials = credentials_now();
    if (!credentials) {
        fail(m_reply_body, 7);
        return;
    }
    const OAuthClientInfo client = credentials->oAuthClientInfo();
    QUrl url(credentials->tokenServiceUrl());
    url.setScheme(QStringLiteral("https"));
    QUrlQuery form;
    const QString refresh = credentials->refresh_token();
    if (!refresh.isEmpty()) {
        form.addQueryItem(QStringLiteral("grant_type"), QStringLiteral("refresh_token"));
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
    if (!client.clientSecret().isEmpty())
        form.addQueryItem(
            QStringLiteral("client_secret"), QString::fromLatin1(QUrl::toPercentEncoding(client.clientSecret())));
    form.addQueryItem(QStringLiteral("f"), QStringLiteral("json"));
    // The secret, the code and the refresh token go in the body, never in
    // the URL.
    send_request(QNetworkRequest(without_query(url)), true, form_url_encoded(form));
}

QString Connect_message_sm::upload_file_path() const
{
    const auto* file = qobject_cast<const QFileDevice*>(m_message.upload_device);
    return file ? file->fileName() : QString();
}

void Connect_message_sm::report_progress(qint64 bytes_sent, Upload_response& response)
{
    response = Upload_response::from_json(QString::fromUtf8(m_reply_body));
    response.total_bytes = m_message.upload_device ? m_message.upload_device->size() : 0;
    response.bytes_sent = bytes_sent;
    if (!response.is_empty())
        emit upload_status(response);
}

void Connect_message_sm::open_layer()
{
    if (!m_message.multipart) {
        m_message.status = 4;
        m_message.response = m_reply_body;
        post_code(5);
        return;
    }
    QIODevice* device = m_message.upload_device;
    if (m_message.upload_phase == 0) {
        m_message.upload_phase = 1;
        post_code(3);
    } else if (m_message.upload_phase == 2) {
        Upload_response response;
        report_progress(device && device->atEnd() ? device->size() : (device ? device->pos() : 0), response);
        m_message.status = response.success ? 4 : 6;
        m_message.response = m_reply_body;
        post_code(5);
    } else {
        fail_with(-1, QStringLiteral("File upload failed"),
            QStringLiteral("File upload failed. Unknown error occured for upload file: ") + upload_file_path(), 5);
    }
}

void Connect_message_sm::multipart_upload_part()
{
    QIODevice* device = m_message.upload_device;
    if (m_message.upload_phase != 1 || !device) {
        fail_with(-1, QStringLiteral("File upload failed"),
            QStringLiteral("File upload failed. Unable to upload part for file: ") + upload_file_path(), 9);
        return;
    }
    Upload_response response;
    report_progress(device->isOpen() ? device->pos() : 0, response);
    if (!response.success) {
        fail(m_reply_body, 9);
        return;
    }
    if (m_upload_id.isEmpty())
        m_upload_id = response.item_id;
    if (!device->isOpen() && !device->open(QIODevice::ReadOnly)) {
        fail_with(-1, QStringLiteral("File up load failed"),
            QStringLiteral("File upload failed. Unable to open file: ") + upload_file_path(), 9);
        return;
    }
    m_message.body = device->read(upload_part_size);
    if (m_message.body.isEmpty()) {
        device->close();
        m_message.upload_phase = 2;
        post_code(5);
        return;
    }
    m_upload_checksum.addData(m_message.body);
    ++m_part_count;
    const QString part = QString::number(m_part_count);
    m_message.file_name = QFileInfo(upload_file_path()).fileName() + QLatin1Char('_') + part;
    if (!m_part_list.isEmpty())
        m_part_list += QLatin1Char(',');
    m_part_list += part;
    m_message.form_fields.insert(QStringLiteral("partId"), part);
    const QString token = credentials_now() ? credentials_now()->token() : QString();
    if (!token.isEmpty())
        m_message.form_fields.insert(QStringLiteral("token"), token);

    QUrl url = m_message.url;
    url.setPath(url.path() + QLatin1String("/uploads/") + m_upload_id + QLatin1String("/uploadPart"));
    add_encoded_query_item(url, QStringLiteral("f"), QStringLiteral("json"));
    send_request(QNetworkRequest(url), false, QByteArray());
}

void Connect_message_sm::multipart_upload_commit()
{
    QIODevice* device = m_message.upload_device;
    if (m_message.upload_phase != 2 || !device) {
        fail_with(-1, QStringLiteral("File upload commit failed"),
            QStringLiteral("File upload commit failed. Unable to commit multipart upload for file: ")
                + upload_file_path(),
            9);
        return;
    }
    Upload_response response;
    report_progress(device->atEnd() ? device->size() : device->pos(), response);
    if (!response.success) {
        fail(m_reply_body, 9);
        return;
    }
    QUrl url = m_message.url;
    url.setPath(url.path() + QLatin1String("/uploads/") + m_upload_id + QLatin1String("/commit"));
    add_encoded_query_item(url, QStringLiteral("f"), QStringLiteral("json"));
    QUrlQuery form;
    form.addQueryItem(QStringLiteral("parts"), m_part_list);
    form.addQueryItem(QStringLiteral("checksum"), QString::fromLatin1(m_upload_checksum.result().toHex()));
    const QString token = credentials_now() ? credentials_now()->token() : QString();
    if (!token.isEmpty())
        form.addQueryItem(QStringLiteral("token"), QString::fromLatin1(QUrl::toPercentEncoding(token)));
    m_message.body = form_url_encoded(form);
    send_request(QNetworkRequest(url), false, m_message.body);
}

void Connect_message_sm::invalid_url()
{
    fail(m_reply_body, 5);
}

void Connect_message_sm::http_error()
{
    fail(m_reply_body, 5);
}

void Connect_message_sm::state_machine_finished()
{
    if (m_finished)
        return;
    m_finished = true;
    emit signal_state_machine_finished(this);
}

void Connect_message_sm::start_challenge_timer()
{
    m_challenge_timer.start(IdentityManager::challengeTimeoutSeconds() * 1000);
}

void Connect_message_sm::drop_snapshot()
{
    m_credentials_snapshot.reset();
}

} // namespace VexaRuntimeQt
