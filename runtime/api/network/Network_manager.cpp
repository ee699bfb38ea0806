#include "network/Network_manager.h"

#include "core/ServiceError.h"
#include "network/AuthenticationType.h"
#include "network/Capped_reply_body.h"
#include "network/Connect_message_sm.h"
#include "network/IdentityManager.h"
#include "network/Runtime_access_manager.h"
#include "network/UserCredentials.h"
#include "network/classify_error_response.h"
#include "network/do_post_setting.h"
#include "network/network_meta_types.h"
#include "network/request_bodies.h"
#include "network/runtime_proxy.h"
#include "vocabulary/portal_http_texts.h"

#include <QAuthenticator>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QThread>
#include <QUrlQuery>

namespace VexaRuntimeQt {

namespace {

constexpr int max_connect_redirects = 10;

QByteArray error_document(int code, const QString& message, const QString& details)
{
    return ServiceError(code, message, details).toJson().toUtf8();
}

} // namespace

Network_manager::Network_manager() = default;

Network_manager::~Network_manager()
{
    abort_tile_replies();
    qDeleteAll(m_running_machines);
}

bool Network_manager::initialize()
{
    m_access_manager = new Runtime_access_manager(this);
    register_upload_response_type();
    m_proxy = runtimeProxy();
    if (!m_proxy.hostName().isEmpty()) {
        m_access_manager->setProxy(m_proxy);
        if (!m_proxy.user().isEmpty() || !m_proxy.password().isEmpty())
            connect(m_access_manager, &QNetworkAccessManager::proxyAuthenticationRequired, this,
                &Network_manager::on_proxy_authentication_required);
    }
    IdentityManager* identity = IdentityManager::instance();
    connect(m_access_manager, &QNetworkAccessManager::sslErrors, identity, &IdentityManager::sslErrors,
        identity->thread() == thread() ? Qt::DirectConnection : Qt::BlockingQueuedConnection);
    connect(m_access_manager, &QNetworkAccessManager::authenticationRequired, this,
        &Network_manager::on_authentication_required);
    return bool(
        connect(m_access_manager, &QNetworkAccessManager::finished, this, &Network_manager::response_from_server));
}

Connect_message_sm* Network_manager::start_machine(const Connect_message& message)
{
    auto* machine = new Connect_message_sm(m_access_manager, message);
    connect(machine, &Connect_message_sm::upload_status, this, &Network_manager::upload_status);
    m_running_machines.append(machine);
    machine->build_machine();
    return machine;
}

QByteArray Network_manager::execute_connect_message(const Connect_message& message)
{
    if (message.credentials)
        m_credentials = message.credentials;
    QEventLoop loop;
    auto* machine = new Connect_message_sm(m_access_manager, message);
    connect(machine, &Connect_message_sm::signal_state_machine_finished, &loop, &QEventLoop::quit);
    connect(machine, &Connect_message_sm::upload_status, this, &Network_manager::upload_status);
    m_running_machines.append(machine);
    machine->build_machine();
    loop.exec();
    m_running_machines.removeOne(machine);
    m_redirects.remove(machine);
    disconnect(machine, &Connect_message_sm::upload_status, this, &Network_manager::upload_status);
    const QByteArray response = machine->connect_message().response;
    machine->deleteLater();
    return response;
}

void Network_manager::request_abort()
{
    if (m_access_manager)
        m_access_manager->abort_all();
}

bool Network_manager::start_connect_message(const Connect_message& message)
{
    m_credentials = message.credentials;
    Connect_message_sm* machine = start_machine(message);
    connect(machine, &Connect_message_sm::signal_state_machine_finished, this,
        &Network_manager::state_machine_finished_execution);
    return true;
}

Connect_message_sm* Network_manager::machine_of(const QNetworkReply* reply) const
{
    for (Connect_message_sm* machine : m_running_machines)
        if (machine->current_reply() == reply)
            return machine;
    return nullptr;
}

bool Network_manager::follow_redirect(Connect_message_sm* machine, QNetworkReply* reply)
{
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QUrl location = reply->attribute(QNetworkRequest::RedirectionTargetAttribute).toUrl();
    if ((status != 301 && status != 302) || location.isEmpty())
        return false;
    int& count = m_redirects[machine];
    if (++count > max_connect_redirects) {
        machine->set_reply_body(error_document(-1, QStringLiteral("Too many redirects"),
            QStringLiteral("The service redirected the request more than %1 times.").arg(max_connect_redirects)));
        machine->post_code(7);
        return true;
    }
    const QUrl from = reply->request().url();
    const QUrl target = from.resolved(location);
    // Credentials stay with the host they were given for, and never go from
    // https to http.
    const bool same_server = target.host().compare(from.host(), Qt::CaseInsensitive) == 0
        && !(from.scheme() == QLatin1String("https") && target.scheme() != QLatin1String("https"));
    QNetworkRequest request(reply->request());
    if (!same_server) {
        request.setRawHeader("Referer", QByteArray());
        QUrlQuery query(target);
        query.removeAllQueryItems(QStringLiteral("token"));
        QUrl cleaned = target;
        cleaned.setQuery(query);
        request.setUrl(cleaned);
        machine->redirect(m_access_manager->get(request));
        return true;
    }
    const Connect_message& message = machine->connect_message();
    const bool posted = reply->operation() == QNetworkAccessManager::PostOperation;
    if (posted || (do_post_enabled() && message.rest_request)) {
        QUrlQuery query(message.url);
        if (message.rest_request && !query.hasQueryItem(QStringLiteral("f")))
            query.addQueryItem(QStringLiteral("f"), QStringLiteral("json"));
        QUrl plain = target;
        plain.setQuery(QString());
        request.setUrl(plain);
        machine->redirect(m_access_manager->post(request, posted ? machine->last_body() : form_url_encoded(query)));
    } else {
        request.setUrl(target);
        machine->redirect(m_access_manager->get(request));
    }
    return true;
}

void Network_manager::response_from_server(QNetworkReply* reply)
{
    // A raw or download reply is its caller's to read and release.
    if (m_caller_replies.remove(reply))
        return;
    if (m_tiles_by_reply.contains(reply)) {
        tile_finished(reply);
        return;
    }
    Connect_message_sm* machine = machine_of(reply);
    if (!machine) {
        reply->close();
        reply->deleteLater();
        return;
    }
    machine->reply_finished();
    if (follow_redirect(machine, reply)) {
        reply->deleteLater();
        return;
    }
    int code = 3;
    const QNetworkReply::NetworkError error = reply->error();
    if (Capped_reply_body::too_large(reply)) {
        // Aborted as it arrived.
        machine->set_reply_body(error_document(-1, QStringLiteral("Reply too large"),
            QStringLiteral("The service's answer is larger than a connect request takes.")));
        code = 7;
    } else if (error == QNetworkReply::AuthenticationRequiredError) {
        machine->set_reply_body(error_document(
            200, QStringLiteral("Authentication required."), QStringLiteral("Invalid credentials specified.")));
        code = 4;
        m_challenge_answered = false;
    } else if (error == QNetworkReply::SslHandshakeFailedError) {
        machine->set_reply_body(error_document(6, reply->errorString(), reply->errorString()));
        code = 6;
    } else if (error != QNetworkReply::NoError) {
        machine->set_reply_body(error_document(int(error), reply->errorString(), reply->errorString()));
        code = 7;
    } else {
        const QByteArray body = Capped_reply_body::take(reply);
        machine->set_reply_body(body);
        code = classify_reply_body(body, machine->connect_message().body_reader);
    }
    machine->post_code(code);
    reply->deleteLater();
}

void Network_manager::state_machine_finished_execution(Connect_message_sm* machine)
{
    QMutexLocker lock(&m_mutex);
    const Connect_message message = machine->connect_message();
    // The token renewal's own request is not the layer's to hear about.
    if (!m_retry_pending)
        emit signal_connect_response(message);
    m_running_machines.removeOne(machine);
    m_redirects.remove(machine);
    disconnect(machine, &Connect_message_sm::signal_state_machine_finished, this,
        &Network_manager::state_machine_finished_execution);
    machine->deleteLater();
    if (m_retry_pending)
        send_renewed_tile();
}

void Network_manager::on_proxy_authentication_required(const QNetworkProxy&, QAuthenticator* authenticator)
{
    authenticator->setUser(m_proxy.user());
    authenticator->setPassword(m_proxy.password());
}

void Network_manager::on_authentication_required(QNetworkReply*, QAuthenticator* authenticator)
{
    if (m_challenge_answered || !m_credentials)
        return;
    authenticator->setUser(m_credentials->userName());
    authenticator->setPassword(m_credentials->password());
    m_credentials->set_type(AuthenticationTypeHTTP);
    m_challenge_answered = true;
}

} // namespace VexaRuntimeQt
