// The connection state machine: its states and transitions, the requests it
// sends and the ends it comes to. Its token steps, its questions to the
// application and its multipart uploads are in the neighbouring files.

#include "network/Connect_message_sm.h"

#include "core/ServiceError.h"
#include "network/Capped_reply_body.h"
#include "network/Error_code_event.h"
#include "network/IdentityManager.h"
#include "network/Identity_manager_impl.h"
#include "network/Transition_on_response.h"
#include "network/UserCredentials.h"
#include "network/connection_transitions.h"
#include "network/do_post_setting.h"
#include "network/request_bodies.h"
#include "vocabulary/portal_http_texts.h"

#include <QDateTime>
#include <QFinalState>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QState>
#include <QUrlQuery>

namespace VexaRuntimeQt {

namespace {

// No request waits longer for its transfer to go on.
constexpr int connect_transfer_timeout_ms = 120000;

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
    return m_message.url.adjusted(QUrl::RemoveQuery).toString();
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
        request.setUrl(request.url().adjusted(QUrl::RemoveQuery));
        reply = form_post(form_url_encoded(query));
    } else {
        reply = m_access_manager->get(request);
    }
    redirect(reply);
}

void Connect_message_sm::redirect(QNetworkReply* reply)
{
    m_current_reply = reply;
    Capped_reply_body::attach(reply, max_reply_size);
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
    QPointer<UserCredentials> source;
    std::unique_ptr<UserCredentials> found(IdentityManager::credential_copy(key, &source));
    if (!found || found->token().isEmpty() || found->token_expired()) {
        IdentityManager::removeCredential(key);
    } else {
        UserCredentials* credentials = credentials_now();
        if (credentials && credentials != source) {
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
        m_cached_credentials = std::move(found);
        post_code(5);
        return;
    }
    send_request(QNetworkRequest(request_url(true, m_message.rest_request, QString())), false, QByteArray());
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

} // namespace VexaRuntimeQt
