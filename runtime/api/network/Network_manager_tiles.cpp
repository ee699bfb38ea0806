// The network manager's direct requests: tiles, map images, downloads and
// raw requests, and the tile answers with their redirects and token renewal.

#include "network/Network_manager.h"

#include "network/Capped_reply_body.h"
#include "network/IdentityManager.h"
#include "network/Network_reply.h"
#include "network/Runtime_access_manager.h"
#include "network/UserCredentials.h"
#include "network/classify_error_response.h"
#include "network/do_post_setting.h"
#include "network/network_logging.h"
#include "network/request_bodies.h"
#include "network/transfer_timeout_setting.h"
#include "vocabulary/portal_http_texts.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QUrlQuery>

namespace VexaRuntimeQt {

namespace {

// Whether a token given for `from` may go to `to`: the same host and port,
// and never from https down to http.
bool token_may_go(const QUrl& from, const QUrl& to)
{
    if (from.host().compare(to.host(), Qt::CaseInsensitive) != 0 || from.port() != to.port())
        return false;
    return !(from.scheme() == QLatin1String("https") && to.scheme() != QLatin1String("https"));
}

QString token_of(const QUrl& url)
{
    return QUrlQuery(url).queryItemValue(QStringLiteral("token"), QUrl::FullyDecoded);
}

QUrl without_token(QUrl url)
{
    QUrlQuery query(url);
    query.removeAllQueryItems(QStringLiteral("token"));
    url.setQuery(query.isEmpty() ? QString() : query.query(QUrl::FullyEncoded));
    return url;
}

// The token item and the referer of the credentials, when they have them.
QString add_credentials(QUrl& url, QNetworkRequest& request, const UserCredentials* credentials)
{
    if (!credentials)
        return QString();
    const QString token = credentials->token();
    if (!token.isEmpty())
        add_encoded_query_item(url, QStringLiteral("token"), token);
    const QString referer = credentials->referer();
    if (!referer.isEmpty())
        request.setRawHeader("Referer", referer.toUtf8());
    return token;
}

QString digits(int number)
{
    return QString::number(number);
}

} // namespace

QNetworkReply* Network_manager::send_tile_request(Tile_flight flight)
{
    QNetworkRequest& request = flight.request;
    request.setRawHeader("User-Agent", runtime_user_agent().toUtf8());
    request.setTransferTimeout(transfer_timeout_ms());
    flight.token = token_of(flight.full_url);
    QNetworkReply* reply = nullptr;
    if (flight.posted) {
        if (!request.header(QNetworkRequest::ContentTypeHeader).isValid())
            request.setHeader(
                QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
        QUrl plain = flight.full_url;
        plain.setQuery(QString());
        request.setUrl(plain);
        reply = m_access_manager->post(request, form_url_encoded(QUrlQuery(flight.full_url)));
    } else {
        request.setUrl(flight.full_url);
        reply = m_access_manager->get(request);
    }
    // A body beyond what a tile or image can be is not taken in.
    Capped_reply_body::attach(reply, max_tile_size);
    m_tiles_by_requester.insert(flight.message.requester_id, flight.message);
    m_tiles_by_reply.insert(reply, flight);
    return reply;
}

void Network_manager::request_tile(const Tile_request_message& message, bool url_is_complete)
{
    Tile_flight flight;
    flight.message = message;
    if (url_is_complete) {
        flight.full_url = QUrl(message.url);
    } else {
        const QString base = m_service_redirects.value(message.url, message.url);
        flight.full_url = QUrl(base + QStringLiteral("/tile/") + digits(message.level) + QLatin1Char('/')
            + digits(message.row) + QLatin1Char('/') + digits(message.column));
        // A base remembered from a redirect to another server gets no token.
        if (token_may_go(QUrl(message.url), flight.full_url))
            add_credentials(flight.full_url, flight.request, message.credentials);
    }
    send_tile_request(flight);
}

void Network_manager::request_image(const Tile_request_message& message)
{
    if (m_tiles_by_requester.contains(message.requester_id)) {
        m_waiting_images.insert(message.requester_id, message);
        return;
    }
    send_image_request(message);
}

QNetworkReply* Network_manager::send_image_request(const Tile_request_message& message)
{
    Tile_flight flight;
    flight.message = message;
    flight.full_url = QUrl(message.path.isEmpty() ? message.url : message.url + message.path);
    add_credentials(flight.full_url, flight.request, message.credentials);
    for (auto item = message.query.constBegin(); item != message.query.constEnd(); ++item)
        add_encoded_query_item(flight.full_url, item.key(), item.value());
    // WMS maps are always fetched with GET.
    flight.posted = do_post_enabled() && message.kind != 4;
    return send_tile_request(flight);
}

Network_reply* Network_manager::request_download(const Connect_message& message, qint64 offset)
{
    QUrl url = message.url;
    QNetworkRequest request;
    add_credentials(url, request, message.credentials);
    add_encoded_query_item(url, QStringLiteral("f"), QStringLiteral("json"));
    if (offset >= 0)
        request.setRawHeader("Range", "bytes=" + QByteArray::number(offset) + '-');
    request.setAttribute(Runtime_access_manager::no_deadline_attribute, true);
    return new Network_reply(send_caller_request(url, request));
}

QNetworkReply* Network_manager::send_raw_request(const Connect_message& message)
{
    QUrl url = message.url;
    QNetworkRequest request;
    add_credentials(url, request, message.credentials);
    return send_caller_request(url, request);
}

QNetworkReply* Network_manager::send_caller_request(const QUrl& url, QNetworkRequest request)
{
    request.setRawHeader("User-Agent", runtime_user_agent().toUtf8());
    request.setTransferTimeout(transfer_timeout_ms());
    QNetworkReply* reply = nullptr;
    if (do_post_enabled()) {
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
        QUrl plain = url;
        plain.setQuery(QString());
        request.setUrl(plain);
        reply = m_access_manager->post(request, form_url_encoded(QUrlQuery(url)));
    } else {
        request.setUrl(url);
        reply = m_access_manager->get(request);
    }
    // Marked rather than disconnecting every later reply from this manager.
    m_caller_replies.insert(reply);
    connect(reply, &QObject::destroyed, this, [this, reply] { m_caller_replies.remove(reply); });
    return reply;
}

void Network_manager::tile_finished(QNetworkReply* reply)
{
    Tile_flight flight = m_tiles_by_reply.take(reply);
    const QByteArray etag = reply->rawHeader("etag");
    if (!etag.isEmpty())
        flight.message.etag = QString::fromUtf8(etag);
    if (follow_tile_redirect(reply, flight)) {
        reply->deleteLater();
        return;
    }
    const QByteArray body = Capped_reply_body::take(reply);
    reply->close();
    reply->deleteLater();
    if (body.startsWith('{') && handle_token_error(flight, body))
        return;
    answer_tile(flight.message, body);
}

bool Network_manager::follow_tile_redirect(QNetworkReply* reply, Tile_flight& flight)
{
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QUrl location = reply->attribute(QNetworkRequest::RedirectionTargetAttribute).toUrl();
    if ((status != 301 && status != 302) || location.isEmpty())
        return false;
    if (flight.redirects >= max_tile_redirects) {
        qCWarning(runtimeNetworkCategory) << "Tile request redirected more than" << max_tile_redirects << "times";
        answer_tile(flight.message, QByteArray());
        return true;
    }
    const QUrl from = flight.full_url;
    QUrl target = reply->url().resolved(location);
    const QString plain_target = target.toString(QUrl::RemoveQuery);
    const int tile_at = plain_target.indexOf(QLatin1String("/tile/"));
    if (tile_at >= 0 && !flight.message.url.isEmpty() && flight.message.kind == 1)
        m_service_redirects.insert(flight.message.url, plain_target.left(tile_at));
    // The token and the referer stay with the server they were given for.
    if (!token_may_go(from, target)) {
        target = without_token(target);
        flight.request.setRawHeader("Referer", QByteArray());
    }
    qCDebug(runtimeNetworkCategory) << "Tile request redirected to" << target.host();
    flight.full_url = target;
    flight.posted = false;
    flight.request.setHeader(QNetworkRequest::ContentTypeHeader, QVariant());
    ++flight.redirects;
    send_tile_request(flight);
    return true;
}

bool Network_manager::handle_token_error(const Tile_flight& flight, const QByteArray& body)
{
    QMutexLocker lock(&m_mutex);
    if (!m_invalid_token.isEmpty() && flight.token == m_invalid_token) {
        // Sent with a token already rejected: answered without data, so the
        // layer does not wait for it for ever.
        lock.unlock();
        answer_tile(flight.message, QByteArray());
        return true;
    }
    const int code = classify_reply_body(body);
    if (m_retry_pending || (code != 1 && code != 2))
        return false;
    UserCredentials* credentials = flight.message.credentials;
    if (!credentials || flight.renewed) {
        // Nothing to renew with, or renewed once already.
        lock.unlock();
        answer_tile(flight.message, QByteArray());
        return true;
    }
    if (!flight.token.isEmpty())
        m_invalid_token = flight.token;
    IdentityManager::removeCredential(credentials);
    credentials->clear_token();
    credentials->set_refresh_token(QString());
    m_retry = flight;
    m_retry.renewed = true;
    m_retry_pending = true;
    lock.unlock();
    start_connect_message(Connect_message(
        flight.message.requester_id, QUrl(flight.message.url), credentials, 1, QByteArray(), QString()));
    return true;
}

// Called with the mutex held, when the renewal's machine has ended.
void Network_manager::send_renewed_tile()
{
    m_retry_pending = false;
    Tile_flight flight = m_retry;
    m_retry = Tile_flight();
    const QString token = flight.message.credentials ? flight.message.credentials->token() : QString();
    if (token.isEmpty() || token == m_invalid_token) {
        answer_tile(flight.message, QByteArray());
        return;
    }
    QUrl url = without_token(flight.full_url);
    add_encoded_query_item(url, QStringLiteral("token"), token);
    flight.full_url = url;
    send_tile_request(flight);
}

void Network_manager::answer_tile(Tile_request_message message, const QByteArray& body)
{
    message.data = body;
    message.state = body.isEmpty() ? 6 : 4;
    emit signal_tile_response(message);
    m_tiles_by_requester.remove(message.requester_id);
    const auto waiting = m_waiting_images.find(message.requester_id);
    if (waiting != m_waiting_images.end()) {
        const Tile_request_message next = waiting.value();
        m_waiting_images.erase(waiting);
        send_image_request(next);
    }
}

void Network_manager::abort_tile_replies()
{
    if (m_access_manager)
        m_access_manager->disconnect(this);
    const QList<QNetworkReply*> replies = m_tiles_by_reply.keys();
    m_tiles_by_reply.clear();
    for (QNetworkReply* reply : replies) {
        reply->disconnect(this);
        reply->abort();
    }
}

} // namespace VexaRuntimeQt
