/*
 * Drives one portal request from sending to its final state, through redirects, a retry over https
 * and an OAuth token refresh. send() fixes the manager, token and target and clears the counters;
 * transmit() builds the request from them; on_finished() either sends again or settles the ready
 * state, which set_ready_state() turns into signals. Retries go round send(), so the refresh count
 * survives and bounds them. Errors raised here are stored as JSON of the shape a portal sends, so
 * service_error() reads both kinds from response_data. The reply, the upload payload and the
 * response file belong to this object.
 */
#include "portal/Portal_task_impl.h"

#include "core/json_to_variant.h"
#include "core/variant_to_json.h"
#include "network/OAuthClientInfo.h"
#include "network/OAuthMode.h"
#include "network/Portal_request_payload.h"
#include "network/UserCredentials.h"
#include "network/request_bodies.h"
#include "portal/Portal.h"
#include "portal/PortalTask.h"
#include "portal/Portal_check_oauth_code.h"
#include "portal/Portal_generate_oauth_token.h"
#include "portal/portal_errors.h"
#include "portal/portal_request_encoding.h"
#include "vocabulary/portal_http_texts.h"
#include "vocabulary/portal_rest_keys.h"
#include "vocabulary/portal_value_texts.h"

#include <QDateTime>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>
#include <QUrlQuery>
#include <QVariantList>

namespace VexaRuntimeQt {

namespace {

constexpr QLatin1String http_scheme { "http"_latin1 };
constexpr QLatin1String https_scheme { "https"_latin1 };
constexpr QLatin1String refresh_token_expired { "refresh_token expired"_latin1 };
constexpr char line_end[] = "\r\n";

QByteArray new_boundary()
{
    return multipart_boundary(QString::number(QDateTime::currentMSecsSinceEpoch()));
}

QNetworkRequest new_request(QObject* origin, const QUrl& url)
{
    QNetworkRequest request(url);
    // Lets a handler of the shared manager's finished replies tell which task a reply belongs to.
    request.setOriginatingObject(origin);
    request.setRawHeader("User-Agent", runtime_user_agent().toUtf8());
    return request;
}

bool is_redirect(int status)
{
    return status == 301 || status == 302;
}

// A token may follow a redirect only to the same host and port, and never
// from https down to plain http.
bool token_may_follow(const QUrl& from, const QUrl& to)
{
    // port() is -1 when the URL names none. Going from http to https with no port written compares
    // -1 with -1 and passes; a written 443 against none counts as a different port.
    if (from.host().compare(to.host(), Qt::CaseInsensitive) != 0 || from.port() != to.port())
        return false;
    return !(from.scheme().compare(https_scheme, Qt::CaseInsensitive) == 0
        && to.scheme().compare(https_scheme, Qt::CaseInsensitive) != 0);
}

// What of a streamed body is kept to tell an error object from data.
constexpr int response_file_head_size = 64 * 1024;

// A JSON object with an "error" entry: a portal's answer in place of data.
bool is_error_object(const QByteArray& head)
{
    // The text tests spare parsing data that cannot be an error object. As the closing brace is
    // required, only an object that fits whole into the kept 65536 bytes can match.
    const QByteArray trimmed = head.trimmed();
    if (!trimmed.startsWith('{') || !trimmed.endsWith('}') || !trimmed.contains("\"error\""))
        return false;
    QVariantMap map;
    return json_to_variant_map(map, QString::fromUtf8(trimmed)) && map.contains(QString(portal_key::error));
}

} // namespace

Portal_task_impl::Portal_task_impl(QObject* parent)
    : Object_impl(parent)
    , boundary(new_boundary())
{ }

Portal_task_impl::~Portal_task_impl()
{
    release_payload();
    release_reply();
    // A QSaveFile deleted without commit() discards what was written, so the named file stays as
    // it was.
    delete response_file;
}

// Takes over the request and its answer, not the work in flight: reply, payload, token and retry
// counters stay this object's own. The file name goes through its setter, which first closes a
// file open under another name.
void Portal_task_impl::copy_from(const Portal_task_impl& other)
{
    portal = other.portal;
    ready_state = other.ready_state;
    request_method = other.request_method;
    url = other.url;
    request_path = other.request_path;
    parameters = other.parameters;
    response_data = other.response_data;
    response_value = other.response_value;
    response_content_type = other.response_content_type;
    upload_progress_share = other.upload_progress_share;
    set_response_filename(other.response_filename);
}

void Portal_task_impl::set_response_json(const QString& text)
{
    // Cleared first, so text that does not parse leaves an empty value and not the previous
    // answer.
    response_value.clear();
    QVariantMap map;
    if (json_to_variant_map(map, text))
        response_value.setMap(map);
}

void Portal_task_impl::set_response_variant(const QVariant& variant)
{
    response_value.clear();
    if (variant.type() == QVariant::Map)
        set_response_map(variant.toMap());
}

void Portal_task_impl::set_response_map(const QVariantMap& map)
{
    response_value.setMap(map);
}

bool Portal_task_impl::is_response_empty() const
{
    return response_value.isEmpty();
}

// Clears the request and the answer but leaves the ready state, the progress and the response file
// name alone.
void Portal_task_impl::reset()
{
    request_method = PortalRequestMethodGet;
    url.clear();
    request_content_type.clear();
    request_path.clear();
    // Upload parts stay with the task until the caller replaces them.
    parameters.setValue(QVariantMap());
    response_data.clear();
    response_content_type.clear();
    response_value.clear();
    boundary = new_boundary();
}

ServiceError Portal_task_impl::service_error() const
{
    ServiceError error;
    // response_data holds either the portal's own error reply or the JSON written by fail(), so
    // one parser serves both.
    error.fromJson(QString::fromUtf8(response_data));
    return error;
}

void Portal_task_impl::execute()
{
    if (!portal || portal->url().isEmpty()) {
        fail(portal_error(portal_error_invalid_portal));
        return;
    }
    send(portal->network_access_manager(), portal->token());
}

void Portal_task_impl::send(QNetworkAccessManager* to, const QString& with_token)
{
    if (url.isEmpty()) {
        fail(portal_error(portal_error_invalid_url));
        return;
    }
    // Letting go of the old reply first makes on_finished() treat its late end as outdated.
    release_reply();
    PortalProgressInfo started;
    started.setStartTime(QDateTime::currentDateTime());
    set_progress(started);
    emit_progress();
    manager = to;
    token = with_token;
    // Kept apart from `url`: redirects and the https retry change the target, while a resend after
    // a token refresh starts from the caller's address again.
    target = QUrl(url.toString() + request_path, QUrl::TolerantMode);
    scheme_retried = false;
    redirects = 0;
    refreshes = 0;
    transmit(true);
}

// The address as a plain GET would carry it, with the parameters as query items. The token that
// transmit() adds to the fields is not put in.
QUrl Portal_task_impl::request_url() const
{
    QUrl address = portal_url_with_query(QUrl(url.toString() + request_path, QUrl::TolerantMode),
        portal_form_items(parameters.toMap(), portal_query_text));
    if (portal && portal->sslRequired())
        address.setScheme(https_scheme);
    return address;
}

// Sends the request to `target` in one of four forms: a plain GET, a GET with a token sent as a
// form POST, a multipart upload, or a form POST. `announce` is false for retries, so a listener
// sees a single change to loading for the whole exchange.
void Portal_task_impl::transmit(bool announce)
{
    if (!manager)
        return;
    const bool multipart = !parameters.uploadParts().isEmpty();
    // Upload parts can only travel in a body, so they make the request a POST whatever method was
    // set.
    const int method = multipart ? int(PortalRequestMethodPost) : request_method;
    if (method != PortalRequestMethodGet && method != PortalRequestMethodPost)
        return;
    QVariantMap fields = parameters.toMap();
    // Replaces a token entry the caller may have put among the parameters.
    if (!token.isEmpty())
        fields.insert(portal_key::token, token);
    QUrl address = target;
    if (portal && portal->sslRequired())
        address.setScheme(https_scheme);
    if (announce)
        set_ready_state(PortalReadyStateLoading);
    // redirect() takes a filled form_body as the sign that there is a body to send on, so an
    // earlier one must not linger.
    form_body.clear();

    QNetworkReply* sent = nullptr;
    if (method == PortalRequestMethodGet && token.isEmpty()) {
        sent = manager->get(
            new_request(this, portal_url_with_query(address, portal_form_items(fields, portal_query_text))));
    } else if (method == PortalRequestMethodGet) {
        // A token never goes into a URL, where logs and proxies keep it: the
        // GET travels as a form POST, the URL's own query items first.
        Portal_form_items items;
        for (const auto& item : QUrlQuery(address).queryItems(QUrl::FullyDecoded))
            items.append(item);
        items += portal_form_items(fields, portal_query_text);
        address.setQuery(QString());
        QNetworkRequest request = new_request(this, address);
        request.setHeader(QNetworkRequest::ContentTypeHeader, QString(form_urlencoded_content_type));
        form_body = portal_form_body(items);
        sent = manager->post(request, form_body);
    } else if (multipart) {
        address.setQuery(QString());
        QNetworkRequest request = new_request(this, address);
        request.setHeader(QNetworkRequest::ContentTypeHeader, multipart_content_type(QString::fromUtf8(boundary)));
        build_multipart(fields);
        // The payload knows its size before the first byte is read, so the length can be announced
        // and the upload streamed; the same figure is the total for the upload progress.
        request.setHeader(QNetworkRequest::ContentLengthHeader, payload->size());
        progress.setTotalBytesToSend(payload->size());
        set_progress(progress);
        emit_progress();
        connect(payload, &Portal_request_payload::on_read_data, this, &Portal_task_impl::on_multipart_form_data_read);
        sent = manager->post(request, payload);
    } else {
        address.setQuery(QString());
        QNetworkRequest request = new_request(this, address);
        request.setHeader(QNetworkRequest::ContentTypeHeader,
            request_content_type.isEmpty() ? QString(form_urlencoded_content_type) : request_content_type);
        form_body = portal_form_body(portal_form_items(fields, portal_form_text));
        sent = manager->post(request, form_body);
    }
    watch(sent);
}

// Lays out the plain fields first, then the files, then the closing boundary. With boundary B and
// the field f=json the body begins with the line --B, the disposition header naming f, an empty
// line and json, and ends with --B--.
void Portal_task_impl::build_multipart(const QVariantMap& fields)
{
    release_payload();
    payload = new Portal_request_payload();
    const QVariantMap parts = parameters.uploadParts();
    const QByteArray dashes = QByteArrayLiteral("--");
    const QByteArray disposition = QByteArrayLiteral("Content-Disposition: form-data; name=\"");

    QByteArray block;
    for (auto it = fields.constBegin(); it != fields.constEnd(); ++it) {
        // A field with the same key as an upload part is not sent as text: its value serves below
        // as that part's file name.
        if (parts.contains(it.key()))
            continue;
        block += dashes + boundary + line_end + disposition + multipart_header_value(it.key()) + '"' + line_end
            + line_end + portal_form_text(it.value()).toUtf8() + line_end;
    }
    payload->add_bytes(block);

    for (auto it = parts.constBegin(); it != parts.constEnd(); ++it) {
        if (it.key().isEmpty())
            continue;
        // Without a file name the part is left out altogether, header included.
        const QString file_name = parameters.item(it.key()).toString();
        if (file_name.isEmpty())
            continue;
        payload->add_bytes(dashes + boundary + line_end + disposition + multipart_header_value(it.key())
            + "\"; filename=\"" + multipart_header_value(file_name) + '"' + line_end
            + "Content-Type: " + portal_content_type_for_file(file_name).toUtf8() + line_end + line_end);
        // The content is a path to open, bytes in memory or a device to read from. A device is not
        // copied, so it has to live until the body has been sent.
        const QVariant& content = it.value();
        if (content.type() == QVariant::String)
            payload->add_file(content.toString());
        else if (content.type() == QVariant::ByteArray)
            payload->add_bytes(content.toByteArray());
        else if (content.canConvert<QObject*>())
            payload->add_device(qobject_cast<QIODevice*>(content.value<QObject*>()));
        payload->add_bytes(line_end);
    }
    payload->add_bytes(dashes + boundary + dashes + line_end);
}

void Portal_task_impl::watch(QNetworkReply* sent)
{
    reply = sent;
    if (reply)
        connect(reply, &QNetworkReply::readyRead, this, &Portal_task_impl::on_ready_read);
}

// Writes the error into response_value and response_data in the shape of a portal's error reply,
// before the state changes, because set_ready_state() builds the signal's error from
// response_data.
void Portal_task_impl::fail(const ServiceError& error)
{
    QVariantMap entries;
    entries.insert(portal_key::code, error.code());
    entries.insert(portal_key::message, error.message());
    entries.insert(portal_key::details, QVariantList { error.details() });
    QVariantMap value;
    value.insert(portal_key::error, entries);
    response_value.setMap(value);
    response_data = variant_to_json(value).toUtf8();
    set_ready_state(PortalReadyStateError);
}

void Portal_task_impl::set_ready_state(int state)
{
    // Stored before any signal, so a slot that asks for the state gets the new one. The general
    // signal comes first, then the one for an error or completion.
    ready_state = state;
    emit ready_state_changed();
    if (state == PortalReadyStateError)
        emit request_error(service_error());
    else if (state == PortalReadyStateComplete)
        emit request_complete();
}

void Portal_task_impl::set_progress(const PortalProgressInfo& info)
{
    progress = info;
    const int percentage = progress.progressPercentage();
    if (progress.hasStartTime() && percentage > 0) {
        const QDateTime start = progress.startTime();
        const qint64 elapsed = start.msecsTo(QDateTime::currentDateTime());
        // Below 10 ms the estimate would mean little. Otherwise the whole time follows from the
        // part done: 25 percent after 2000 ms puts the finish 8000 ms after the start. At 0
        // percent there is no estimate, which also avoids dividing by zero.
        if (elapsed >= 10) {
            progress.setEstimatedFinishTime(start.addMSecs(elapsed * 100 / percentage));
            return;
        }
    }
    progress.setEstimatedFinishTime(QDateTime());
}

void Portal_task_impl::emit_progress()
{
    emit request_progress(progress);
}

void Portal_task_impl::set_response_filename(const QString& name)
{
    if (name.isEmpty()) {
        close_response_file();
        response_filename.clear();
        return;
    }
    // Setting the same name again must not cut off a file that is being written.
    if (name == response_filename)
        return;
    close_response_file();
    response_filename = name;
}

void Portal_task_impl::close_response_file(bool keep)
{
    if (!response_file)
        return;
    // commit() moves the finished text over the named file; cancelWriting() gives it up and leaves
    // an existing file as it was. The head is cleared with it, so a caller that needs the head
    // must copy it first.
    if (keep)
        response_file->commit();
    else
        response_file->cancelWriting();
    response_file->deleteLater();
    response_file = nullptr;
    response_file_head.clear();
}

void Portal_task_impl::on_multipart_form_data_read()
{
    if (!payload)
        return;
    PortalProgressInfo next = progress;
    next.setBytesSent(payload->read_position());
    const qint64 total = next.totalBytesToSend();
    // The upload fills only its share of the bar. With a share of 50, 300 of 1000 bytes sent give
    // 15 percent.
    if (total > 0)
        next.setProgressPercentage(int(next.bytesSent() * upload_progress_share / total));
    set_progress(next);
    emit_progress();
}

void Portal_task_impl::on_ready_read()
{
    if (!reply || sender() != reply)
        return;
    // The file is opened when the first data arrives. If it cannot be opened, the bytes stay in
    // the reply and on_finished() reads them into response_data.
    if (!response_filename.isEmpty() && !response_file) {
        response_file = new QSaveFile(response_filename);
        if (!response_file->open(QIODevice::WriteOnly)) {
            response_file->deleteLater();
            response_file = nullptr;
        }
    }
    if (!response_file)
        return;
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // The body of a redirect is not the data asked for, so it is kept out of the file.
    if (is_redirect(status))
        return;
    const QByteArray piece = reply->readAll();
    response_file->write(piece);
    // Only the beginning is kept in memory; the rest of a large download goes to the file alone.
    if (response_file_head.size() < response_file_head_size)
        response_file_head += piece.left(response_file_head_size - response_file_head.size());
    PortalProgressInfo next = progress;
    next.setBytesReceived(next.bytesReceived() + piece.size());
    const qint64 total = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong();
    next.setTotalBytesToReceive(total);
    const qint64 share = upload_progress_share;
    // The download fills what the upload share leaves. With a share of 50, 200 of 400 bytes
    // received give 75 percent. When the length is unknown the figure stays at the share.
    next.setProgressPercentage(total != 0 ? int(next.bytesReceived() * (100 - share) / total + share) : int(share));
    set_progress(next);
    emit_progress();
}

void Portal_task_impl::redirect(const QUrl& to)
{
    // Read before release_reply() clears the pointer; a relative redirect address is resolved
    // against it.
    const QUrl from = reply->url();
    release_reply();
    ++redirects;
    QUrl address = from.resolved(to);
    if (portal && portal->sslRequired())
        address.setScheme(https_scheme);
    target = address;
    const bool keep_token = !token.isEmpty() && token_may_follow(from, address);
    if (!form_body.isEmpty() && request_method == PortalRequestMethodGet && keep_token
        && parameters.uploadParts().isEmpty()) {
        // The GET that carried its token in a form body goes on as one.
        QNetworkRequest request = new_request(this, address);
        request.setHeader(QNetworkRequest::ContentTypeHeader, QString(form_urlencoded_content_type));
        watch(manager->post(request, form_body));
        return;
    }
    if (!keep_token)
        token.clear();
    // Other requests, uploads and form POSTs included, go on as a plain GET without the fields. A
    // token that may not follow is forgotten, so later hops do not carry it either.
    form_body.clear();
    watch(manager->get(new_request(this, address)));
}

// Settles a finished reply in a fixed order: redirect, response file, body, JSON error, then
// network error. The JSON error is looked at before the network error, so a portal's own code and
// message win over the general text for a failed HTTP status.
void Portal_task_impl::on_finished(QNetworkAccessManager* by, QNetworkReply* finished)
{
    // A reply of a request that a newer one has replaced.
    if (finished != reply) {
        finished->deleteLater();
        return;
    }
    if (by)
        manager = by;
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QString content_type = reply->header(QNetworkRequest::ContentTypeHeader).toString();

    const QUrl location = reply->attribute(QNetworkRequest::RedirectionTargetAttribute).toUrl();
    // The redirect count bounds a chain that leads back to itself; once it is reached the redirect
    // reply is handled as the answer.
    if (is_redirect(status) && !location.isEmpty() && redirects < max_redirects && manager) {
        redirect(location);
        return;
    }

    // The file replaces the named one only for a whole answer that is no
    // error object in place of the data.
    const bool file_failed = reply->error() != QNetworkReply::NoError || status >= 400;
    // Copied, and tested while response_file is still set, because close_response_file() clears
    // both.
    const QByteArray head = response_file_head;
    const bool error_in_file = response_file && is_error_object(head);
    close_response_file(!file_failed && !error_in_file);
    release_payload();

    response_content_type = content_type;
    if (error_in_file && !file_failed) {
        response_data = head;
        set_response_json(QString::fromUtf8(head));
        release_reply();
        set_ready_state(PortalReadyStateError);
        return;
    }
    // For an answer streamed to a file this is only what on_ready_read() did not take; otherwise
    // it is the whole body.
    response_data = reply->readAll();
    PortalProgressInfo next = progress;
    next.setBytesReceived(next.bytesReceived() + response_data.size());
    next.setTotalBytesToReceive(reply->header(QNetworkRequest::ContentLengthHeader).toLongLong());
    next.setProgressPercentage(100);
    set_progress(next);
    emit_progress();

    const QString format = parameters.item(portal_key::f).toString();
    if (!response_data.isEmpty() && (format == portal_value::json || format == portal_value::pjson)) {
        set_response_json(QString::fromUtf8(response_data));
        if (response_value.contains(portal_key::error)) {
            // The body is already in response_data, and the branches below may send a new request
            // that sets `reply` again.
            release_reply();
            const QVariantMap error = response_value.item(portal_key::error).toMap();
            if (!error.contains(portal_key::code)) {
                set_ready_state(PortalReadyStateError);
                return;
            }
            const int code = response_value.item(portal_key::error).item(portal_key::code).toInt(-1);
            // Only a plain http request is retried, and only over https: a
            // secure request never falls back to plain http.
            if (code == 403 && !scheme_retried && target.scheme().compare(http_scheme, Qt::CaseInsensitive) == 0
                && manager) {
                // Set before sending, so a second 403 over https ends the request.
                scheme_retried = true;
                target.setScheme(https_scheme);
                transmit(false);
                return;
            }
            UserCredentials* credentials = portal ? portal->credentials() : nullptr;
            if (code == 498 && credentials && credentials->isOAuth()) {
                const QString message = response_value.item(portal_key::error).item(portal_key::message).toString();
                if (message.contains(refresh_token_expired)) {
                    // An expired refresh token cannot bring a new access token, so it is dropped
                    // and the request ends here. Other 498 errors get one refresh.
                    credentials->set_refresh_token(QString());
                    set_ready_state(PortalReadyStateError);
                    return;
                }
                if (token_refresh_enabled && refreshes < 1) {
                    ++refreshes;
                    start_token_refresh();
                    return;
                }
            }
            set_ready_state(PortalReadyStateError);
            return;
        }
        scheme_retried = false;
        // Runs before the state becomes complete, so listeners find the answer already processed.
        // It is reached only for a JSON answer without an error entry.
        if (auto* task = qobject_cast<PortalTask*>(parent()))
            task->processResponse();
    }

    // Both are taken before the reply is released, as fail() needs them afterwards.
    const QNetworkReply::NetworkError network_error = reply ? reply->error() : QNetworkReply::NoError;
    const QString error_text = reply ? reply->errorString() : QString();
    release_reply();
    if (network_error != QNetworkReply::NoError)
        fail(portal_network_error(int(network_error), error_text));
    else
        set_ready_state(PortalReadyStateComplete);
}

// Asks for a new OAuth token in a child task while the request stays in the loading state. A task
// from an earlier round is discarded first, so only one is held at a time.
void Portal_task_impl::start_token_refresh()
{
    if (token_task)
        token_task->deleteLater();
    token_task = new Portal_generate_oauth_token(this);
    connect(token_task, &PortalTask::requestComplete, this, &Portal_task_impl::on_generate_oauth_token_complete);
    connect(token_task, &PortalTask::requestError, this, &Portal_task_impl::on_generate_oauth_token_error);
    token_task->setPortal(portal);
    token_task->start(portal ? portal->credentials() : nullptr);
}

void Portal_task_impl::on_generate_oauth_token_complete()
{
    if (!portal || !token_task) {
        set_ready_state(PortalReadyStateError);
        return;
    }
    // Stored before the portal is asked for its token below, so that the resend can pick up the
    // new one.
    token_task->storeInto(portal->credentials());
    // The same request again with the new token; the refresh count stays, so
    // a second expiry ends the request.
    release_reply();
    token = portal->token();
    target = QUrl(url.toString() + request_path, QUrl::TolerantMode);
    redirects = 0;
    scheme_retried = false;
    transmit(false);
}

// In the failures below the listener hears the error of the reply that asked
// for the refresh, still in response_data.

void Portal_task_impl::on_generate_oauth_token_error(const ServiceError& error)
{
    UserCredentials* credentials = portal ? portal->credentials() : nullptr;
    // Only user mode can recover from an expired refresh token, because there a person can supply
    // a new code. For other modes or errors the request ends.
    if (!credentials || error.code() != 498 || !error.message().contains(refresh_token_expired)
        || credentials->oAuthClientInfo().oAuthMode() != OAuthModeUser) {
        set_ready_state(PortalReadyStateError);
        return;
    }
    // The user signs in again for a new code, and the token comes from it.
    credentials->set_oauth_code(QString());
    if (code_task)
        code_task->deleteLater();
    code_task = new Portal_check_oauth_code(this);
    connect(code_task, &PortalTask::requestComplete, this, &Portal_task_impl::on_check_oauth_code_complete);
    connect(code_task, &PortalTask::requestError, this, &Portal_task_impl::on_check_oauth_code_error);
    code_task->setPortal(portal);
    code_task->start(credentials);
}

void Portal_task_impl::on_check_oauth_code_complete()
{
    // No code means the user did not sign in, and a token request would have nothing to work with.
    if (!portal || portal->credentials()->oauth_code().isEmpty()) {
        set_ready_state(PortalReadyStateError);
        return;
    }
    start_token_refresh();
}

void Portal_task_impl::on_check_oauth_code_error(const ServiceError&)
{
    set_ready_state(PortalReadyStateError);
}

void Portal_task_impl::release_reply()
{
    if (!reply)
        return;
    // Disconnected first, so data still arriving for this reply cannot reach on_ready_read().
    // Deletion is deferred because this may run while the reply's own signal is being handled.
    disconnect(reply, nullptr, this, nullptr);
    reply->deleteLater();
    reply = nullptr;
}

void Portal_task_impl::release_payload()
{
    if (!payload)
        return;
    // clear() lets go of the parts at once, closing files no other part holds, while the object
    // itself lives until the event loop deletes it.
    payload->clear();
    payload->deleteLater();
    payload = nullptr;
}

} // namespace VexaRuntimeQt
