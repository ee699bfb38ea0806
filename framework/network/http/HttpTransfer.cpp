/*
 * Carries a request to its end, over as many legs as redirects and proxy challenges take. start()
 * checks and stores the request, and issueTransfer() sends each leg either through the network
 * access manager (m_reply) or over a connection of its own (m_upload). Both feed the reply to
 * m_reader, and their end reaches onFinished() or onUploadFinished(), which issue another leg or
 * call complete(), where finished is emitted. Failures and cancellations are only noted in
 * m_failureCode and m_aborted, and the leg is ended from the event loop.
 */
#include "HttpTransfer.h"

#include "HttpHeaderRules.h"
#include "HttpManagerRequest.h"
#include "HttpRedirectPolicy.h"
#include "HttpStreamingPolicy.h"
#include "HttpStreamingUpload.h"
#include "base/VelkitLogging.h"
#include "network/NetworkFormData.h"

#include <QAuthenticator>
#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QSslConfiguration>
#include <QSslSocket>

namespace {

const QString kContentType = QStringLiteral("Content-Type");
const QString kFormContentType = QStringLiteral("application/x-www-form-urlencoded");

// The manager of transfers that are not given one: one per process, deleted
// with the application.
QNetworkAccessManager* sharedManager()
{
    // Turns null when the application object deletes the manager, so a later call makes a new one
    // and does not return a dangling pointer.
    static QPointer<QNetworkAccessManager> manager;
    if (!manager)
        manager = new QNetworkAccessManager(QCoreApplication::instance());
    return manager;
}

} // namespace

HttpTransfer::HttpTransfer(QObject* parent)
    : QObject(parent)
{
    connect(&m_clock, &HttpTransferClock::idleTimedOut, this, &HttpTransfer::onIdleTimeout);
    connect(&m_clock, &HttpTransferClock::deadlinePassed, this, &HttpTransfer::onDeadline);
    connect(&m_sslGate, &SslErrorGate::errorsReported, this, &HttpTransfer::sslErrors);
    connect(&m_sslGate, &SslErrorGate::errorsIgnored, this, &HttpTransfer::sslErrorsIgnored);
    connect(&m_sslGate, &SslErrorGate::fingerprintChanged, this, &HttpTransfer::sslFingerprintChanged);
    connect(&m_formBody, &HttpFormBody::progressed, this, &HttpTransfer::onFormBodyProgress);
    connect(&m_reader, &HttpReplyReader::headersChanged, this, &HttpTransfer::responseHeadersChanged);
    connect(&m_reader, &HttpReplyReader::dataReceived, this, &HttpTransfer::dataReceived);
    connect(&m_reader, &HttpReplyReader::progressChanged, this, &HttpTransfer::progressChanged);
    connect(&m_reader, &HttpReplyReader::fileBytesWritten, &m_clock, &HttpTransferClock::noteFileBytes);
    connect(&m_reader, &HttpReplyReader::failed, this, &HttpTransfer::fail);
}

HttpTransfer::~HttpTransfer()
{
    // onFinished() hangs on the manager's signal, not the reply's, so the manager is disconnected
    // first: aborting the reply below would otherwise run onFinished() during destruction.
    setNetworkAccessManager(nullptr);
    m_formBody.release(m_reply);
    dropUpload();
    if (m_reply) {
        disconnect(m_reply, nullptr, this, nullptr);
        m_reply->abort();
        delete m_reply;
    }
}

void HttpTransfer::setNetworkAccessManager(QNetworkAccessManager* manager)
{
    // Drops the connections to the previous manager; setting the same one twice would otherwise
    // deliver each signal twice.
    if (m_manager)
        disconnect(m_manager, nullptr, this, nullptr);
    m_manager = manager;
    if (!manager)
        return;
    // The manager may serve other transfers too and reports their replies here as well, which is
    // why the handlers compare the reply with m_reply.
    connect(manager, &QNetworkAccessManager::authenticationRequired, this, &HttpTransfer::onAuthenticationRequired);
    connect(manager, &QNetworkAccessManager::proxyAuthenticationRequired, this,
        &HttpTransfer::onProxyAuthenticationRequired);
    connect(manager, &QNetworkAccessManager::sslErrors, this, &HttpTransfer::onSslErrors);
    connect(manager, &QNetworkAccessManager::finished, this, &HttpTransfer::onFinished);
}

void HttpTransfer::setCredentials(const HttpCredentials& credentials)
{
    // Remembered credentials and authenticated connections must not outlive
    // the credentials they were made with.
    if (m_manager)
        m_manager->clearAccessCache();
    m_credentials = credentials;
}

// A transfer still running is dropped without a finished signal. The form body is released while
// m_reply is still set, as release() is given the reply that dropReply() then deletes.
void HttpTransfer::reset()
{
    m_clock.stop();
    m_formBody.release(m_reply);
    dropReply();
    m_reader.reset();
    m_receiving = false;
    m_aborted = false;
    m_failureCode = 0;
    m_failureText.clear();
}

// On false no finished signal follows, and a transfer that was running has been dropped as well.
bool HttpTransfer::start(const Request& request, QString* error)
{
    if (!HttpHeaderRules::isValidMethod(request.method)) {
        *error = QStringLiteral("Invalid method");
        reset();
        return false;
    }
    NetworkFormData* formData = nullptr;
    if (!request.form.isEmpty()) {
        // Made before reset() but adopted after it, since reset() releases the body that
        // m_formBody holds.
        formData = m_formBody.make(request.form, request.boundary, error);
        if (!formData) {
            reset();
            return false;
        }
    }

    reset();
    m_sslGate.clearFingerprint();
    m_request = request;
    // These keep the first address while redirects rewrite m_request.url:
    // onAuthenticationRequired() checks challenges against m_originHost, and followRedirect()
    // adapts the headers with m_origin.
    m_originHost = request.url.host();
    m_origin = request.url;
    m_redirects = 0;
    m_proxyChallenged = false;
    if (!m_request.headers.contains(kContentType))
        m_request.headers.insert(kContentType, kFormContentType);
    if (formData)
        m_formBody.adopt(formData);
    // Started once, so the deadline spans all redirects and resends; the idle time is stopped and
    // taken up again with each leg.
    m_clock.startDeadline();
    issueTransfer();
    return true;
}

void HttpTransfer::dropReply()
{
    m_clock.stopIdle();
    dropUpload();
    if (!m_reply)
        return;
    // The reply is deleted outright here, so reset() and start() must not be called from inside
    // one of its signals. A handler of finished may call them: complete() has cleared m_reply by
    // then.
    disconnect(m_reply, nullptr, this, nullptr);
    delete m_reply;
    m_reply = nullptr;
}

void HttpTransfer::dropUpload()
{
    if (!m_upload)
        return;
    disconnect(m_upload, nullptr, this, nullptr);
    m_upload->abort();
    // It may be inside one of its own signals.
    m_upload->deleteLater();
    m_upload = nullptr;
}

QList<QPair<QByteArray, QByteArray>> HttpTransfer::requestHeaders() const
{
    QList<QPair<QByteArray, QByteArray>> headers;
    for (auto it = m_request.headers.cbegin(); it != m_request.headers.cend(); ++it) {
        const QByteArray name = it.key().toUtf8();
        const QByteArray value = it.value().toString().toUtf8();
        // A rejected header is left out and the request still goes; the log names the header but
        // not its value.
        if (!HttpHeaderRules::isSafe(name, value)) {
            qCWarning(velkitNetworkCategory) << Q_FUNC_INFO << "Skipping invalid header" << it.key();
            continue;
        }
        headers.append({ name, value });
    }
    return headers;
}

void HttpTransfer::issueTransfer()
{
    if (!m_manager)
        setNetworkAccessManager(sharedManager());
    QNetworkProxy proxy;
    NetworkFormData* formData = m_formBody.device();
    // The size counts for forms: one of 3 MiB passes the 1 MiB threshold and may be streamed, one
    // of 200 KiB goes through the manager. A plain body is considered for streaming only when
    // m_ownConnection is set.
    const qint64 bodySize = formData ? formData->size() : m_request.body.size();
    if ((formData || m_ownConnection)
        && HttpStreamingPolicy::streams(m_request.url, m_request.method, bodySize, !m_credentials.isEmpty(),
            m_proxyChallenged, m_manager, &proxy, m_ownConnection)) {
        startStreamingUpload(proxy);
        return;
    }

    QNetworkReply* reply = HttpManagerRequest::send(
        *m_manager, m_request.method, m_request.url, requestHeaders(), m_request.body, formData);
    m_reply = reply;
    m_reader.clearBody();
    // Kept per leg, so a redirected request that is challenged afresh can be answered again.
    m_credentialsOffered = false;
    connect(reply, &QNetworkReply::readyRead, this, &HttpTransfer::onReadyRead);
    // Any byte that moves, either way, is progress; the headers arrive as
    // one block, so a status line that is never completed is no progress.
    connect(reply, &QNetworkReply::metaDataChanged, this, &HttpTransfer::noteProgress);
    connect(reply, &QNetworkReply::uploadProgress, this, &HttpTransfer::noteProgress);
    connect(reply, &QNetworkReply::downloadProgress, this, &HttpTransfer::noteProgress);
    // The sending itself counts as progress, so the idle time also covers a server that never
    // answers.
    noteProgress();
}

void HttpTransfer::noteProgress()
{
    if (isRunning())
        m_clock.noteProgress();
}

void HttpTransfer::onIdleTimeout()
{
    // A transfer that is already ending keeps its first reason; a timer firing before the queued
    // abort runs must not replace it.
    if (!isRunning() || m_aborted || m_failureCode != 0)
        return;
    fail(QNetworkReply::TimeoutError, QStringLiteral("No data received for %1 ms").arg(m_clock.idleTimeout()));
}

void HttpTransfer::onDeadline()
{
    if (!isRunning() || m_aborted || m_failureCode != 0)
        return;
    fail(QNetworkReply::TimeoutError, QStringLiteral("The transfer took longer than %1 ms").arg(m_clock.deadline()));
}

// True means that a new leg is under way and the caller must leave the old one alone. False means
// that the caller completes the transfer: with the reply as it is, or with m_failureCode when the
// redirect was refused or the form could not be opened again.
bool HttpTransfer::followRedirect(int status, const QUrl& url, const QUrl& location)
{
    if (!m_followRedirects)
        return false;
    const HttpRedirectPolicy::Step step
        = HttpRedirectPolicy::next(status, url, location, m_request.method, m_redirects);
    if (!step.follow) {
        m_failureCode = step.errorCode;
        m_failureText = step.errorText;
        return false;
    }

    NetworkFormData* body = nullptr;
    m_formBody.release(m_reply);
    // A redirect that keeps the method sends the form again and needs a fresh device; one that
    // turns into GET drops the body below.
    if (!step.toGet && !m_request.form.isEmpty() && !(body = renewFormData()))
        return false;

    // This runs inside the manager's finished signal for that reply, hence deleteLater().
    if (m_reply) {
        disconnect(m_reply, nullptr, this, nullptr);
        m_reply->deleteLater();
        m_reply = nullptr;
    }
    dropUpload();
    ++m_redirects;

    if (step.toGet) {
        m_request.method = "GET";
        m_request.body.clear();
        m_request.form.clear();
    } else if (body) {
        m_formBody.adopt(body);
    }
    HttpRedirectPolicy::adaptHeaders(m_request.headers, step, m_origin);
    m_request.url = step.target;
    issueTransfer();
    return true;
}

void HttpTransfer::onReadyRead()
{
    auto* reply = qobject_cast<QNetworkReply*>(sender());
    if (!reply || reply != m_reply)
        return;
    noteProgress();
    // Set before the redirect test below, which reads the status back from m_reader.
    m_reader.setStatus(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt());
    // A cancellation is on its way; the bytes are not wanted.
    if (m_aborted || m_failureCode != 0)
        return;
    // The body of a redirect that is followed is of no interest.
    if (m_followRedirects && HttpRedirectPolicy::isRedirect(m_reader.status())
        && !reply->attribute(QNetworkRequest::RedirectionTargetAttribute).toUrl().isEmpty()) {
        reply->skip(reply->bytesAvailable());
        return;
    }
    if (!m_receiving) {
        // Set once per transfer, so receivingStarted is emitted once. The status and headers are
        // captured before the signal, so a handler can already look at them.
        m_receiving = true;
        m_reader.capture(reply);
        emit receivingStarted();
        // A handler may have cancelled the transfer.
        if (m_aborted)
            return;
    }
    m_reader.readFrom(reply);
}

// Only notes the reason; complete() reports it in place of the code that the aborted leg ends
// with.
void HttpTransfer::fail(int code, const QString& text)
{
    m_failureCode = code;
    m_failureText = text;
    scheduleReplyAbort();
}

// The finished signal follows later from the event loop, with OperationCanceledError unless a
// failure was noted as well.
void HttpTransfer::abort()
{
    m_aborted = true;
    scheduleReplyAbort();
}

void HttpTransfer::scheduleReplyAbort()
{
    if (m_upload) {
        // The same reasons hold; a streamed upload ends as a reply would.
        QPointer<HttpStreamingUpload> upload = m_upload;
        // The slot is called directly because HttpStreamingUpload::abort() emits nothing;
        // complete() then drops the upload, which resets its connection.
        QMetaObject::invokeMethod(
            this,
            [this, upload] {
                if (upload && upload == m_upload)
                    onUploadFinished(QNetworkReply::OperationCanceledError, QStringLiteral("Operation canceled"));
            },
            Qt::QueuedConnection);
        return;
    }
    if (!m_reply)
        return;
    // Aborting finishes the reply at once; from inside a handler or a read of
    // the upload body that would pull the transfer's state away under its
    // caller, so the abort runs from the event loop.
    QPointer<QNetworkReply> reply = m_reply;
    QMetaObject::invokeMethod(
        this,
        [this, reply] {
            // By the time this runs, the reply may be gone or a new transfer may have begun; the
            // comparison keeps a late abort from hitting that one. Aborting makes the manager emit
            // finished, which leads to onFinished().
            if (reply && reply == m_reply)
                reply->abort();
        },
        Qt::QueuedConnection);
}

void HttpTransfer::onFormBodyProgress(double progress, qint64 sentBytes)
{
    noteProgress();
    if (sentBytes > 0)
        m_clock.noteFileBytes(sentBytes);
    // Sending fills the first half of the progress: a body half sent shows 0.25, and one sent
    // whole 0.5.
    emit progressChanged(progress * 0.5);
    // Tested after the signal, since its handler may have called abort(); the form body is then
    // told as well.
    if (m_aborted)
        m_formBody.setAborted();
}

void HttpTransfer::onFinished(QNetworkReply* reply)
{
    if (!reply || reply != m_reply)
        return;
    m_clock.stopIdle();
    if (!m_aborted && m_failureCode == 0
        && followRedirect(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), reply->url(),
            reply->attribute(QNetworkRequest::RedirectionTargetAttribute).toUrl()))
        return;

    // Without a body to receive, onReadyRead() may never have captured the status and headers.
    if (!m_receiving)
        m_reader.capture(reply);
    m_reader.setStatus(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt());
    emit progressChanged(1.0);
    // Takes the bytes left in the reply. A failure here, such as a file that cannot be written,
    // sets m_failureCode in time for complete().
    if (!m_aborted && m_failureCode == 0)
        m_reader.readFrom(reply);
    complete(reply->error(), reply->errorString());
}

// The network stack may still hold the old body device: a repeated multipart
// body is a new device over the same parts, made once the old one has let go
// of its files (released first). Null, with the failure noted, when a part
// cannot be opened again.
NetworkFormData* HttpTransfer::renewFormData()
{
    QString error;
    NetworkFormData* body = m_formBody.make(m_request.form, m_request.boundary, &error);
    if (!body) {
        m_failureCode = -1;
        m_failureText = error;
    }
    return body;
}

void HttpTransfer::complete(int code, QString text)
{
    m_clock.stopDeadline();
    // A noted failure goes before a cancellation, and both before the leg's own result. After an
    // idle timeout, for example, the aborted reply reports OperationCanceledError, but the caller
    // gets TimeoutError with its text.
    if (m_failureCode != 0) {
        code = m_failureCode;
        text = m_failureText;
    } else if (m_aborted) {
        code = QNetworkReply::OperationCanceledError;
        text = QStringLiteral("Operation canceled");
    }
    m_reader.finish(code, text, m_request.method);

    m_formBody.release(m_reply);
    dropUpload();
    if (m_reply) {
        disconnect(m_reply, nullptr, this, nullptr);
        m_reply->deleteLater();
        m_reply = nullptr;
    }
    // Emitted last, with the reply and the upload already let go, so a handler can start the next
    // transfer on this object.
    emit finished(code, text);
}

void HttpTransfer::onAuthenticationRequired(QNetworkReply* reply, QAuthenticator* authenticator)
{
    if (reply != m_reply)
        return;
    // Returning without filling the authenticator leaves the challenge unanswered, and the reply
    // ends with its authentication error.
    if (!HttpCredentials::mayOffer(reply->url(), m_originHost, m_credentialsOffered, *authenticator))
        return;
    if (m_credentials.isEmpty())
        return;
    m_credentialsOffered = true;
    m_credentials.fill(*authenticator);
}

void HttpTransfer::onProxyAuthenticationRequired(const QNetworkProxy& proxy, QAuthenticator* authenticator)
{
    Q_UNUSED(authenticator)
    // The proxy's credentials belong to the application proxy, not to a transfer.
    qCDebug(velkitNetworkCategory) << Q_FUNC_INFO << proxy.hostName();
}

void HttpTransfer::onSslErrors(QNetworkReply* reply, const QList<QSslError>& errors)
{
    if (reply != m_reply)
        return;
    // Must be decided inside this signal: the handshake fails if the errors are not ignored by the
    // time it returns.
    if (m_sslGate.accepts(reply->url().host(), reply->sslConfiguration().peerCertificate(), errors))
        reply->ignoreSslErrors(errors);
}

// The leg of a large multipart body, or of a transfer that asked for it, on a
// connection of the transfer's own: what its upload reports.

void HttpTransfer::startStreamingUpload(const QNetworkProxy& proxy)
{
    // A new object for each leg, since an upload serves one exchange.
    m_upload = new HttpStreamingUpload(this);
    m_reader.clearBody();
    m_credentialsOffered = false;
    connect(m_upload, &HttpStreamingUpload::progressed, this, &HttpTransfer::noteProgress);
    connect(m_upload, &HttpStreamingUpload::sslErrors, this, &HttpTransfer::onUploadSslErrors);
    connect(m_upload, &HttpStreamingUpload::headersReceived, this, &HttpTransfer::onUploadHeaders);
    connect(m_upload, &HttpStreamingUpload::bodyReceived, this, &HttpTransfer::onUploadBody);
    connect(m_upload, &HttpStreamingUpload::finished, this, &HttpTransfer::onUploadFinished);
    noteProgress();
    QIODevice* body = m_formBody.device();
    if (!body) {
        // An open QBuffer does not take new data, so the one left from an earlier leg is closed
        // first. It is a member because the upload reads from it after this method has returned.
        m_bodyDevice.close();
        m_bodyDevice.setData(m_request.body);
        m_bodyDevice.open(QIODevice::ReadOnly);
        body = &m_bodyDevice;
    }
    // The manager's cookie jar is handed over, so streamed legs and those sent by the manager
    // share their cookies.
    m_upload->start(
        m_request.method, m_request.url, requestHeaders(), body, body->size(), m_manager->cookieJar(), proxy);
}

void HttpTransfer::onUploadSslErrors(const QList<QSslError>& errors)
{
    if (!m_upload)
        return;
    if (m_sslGate.accepts(m_upload->url().host(), m_upload->socket()->peerCertificate(), errors))
        m_upload->ignoreSslErrors(errors);
}

void HttpTransfer::onUploadHeaders()
{
    const HttpResponseParser& response = m_upload->response();
    noteProgress();
    m_reader.setStatus(response.status());
    const qint64 length = response.contentLength();
    m_reader.expect(length > 0 ? length : 0);
    // The body of a redirect that is followed is of no interest, nor one
    // whose transfer is being cancelled.
    if (m_aborted || m_failureCode != 0
        || (m_followRedirects && HttpRedirectPolicy::isRedirect(response.status())
            && !response.header("Location").isEmpty()))
        return;
    // While this is false, onUploadBody() drops what arrives; that is how the bodies passed over
    // above are discarded.
    m_receiving = true;
    m_reader.capture(response.status(), QString::fromUtf8(response.reasonPhrase()), response.headers());
    emit receivingStarted();
}

void HttpTransfer::onUploadBody(const QByteArray& bytes)
{
    if (m_receiving && !m_aborted && m_failureCode == 0)
        m_reader.receive(bytes);
}

// A proxy that asks for credentials to open a tunnel gets the transfer again
// through the manager, which answers challenges in ways a connection of our
// own does not (Digest, NTLM, Negotiate, the system's own sign-in). No byte
// of the body has gone out yet. (A plain http request that the proxy
// challenges has sent its body already: its 407 stands.)
bool HttpTransfer::resendThroughManager()
{
    m_formBody.release(m_reply);
    NetworkFormData* body = nullptr;
    // On failure renewFormData() has noted the reason, and the caller goes on to complete() with
    // it.
    if (!m_request.form.isEmpty() && !(body = renewFormData()))
        return false;
    dropUpload();
    if (body)
        m_formBody.adopt(body);
    // Keeps HttpStreamingPolicy from choosing the proxied connection again, which would meet the
    // same challenge in a loop. It holds for later redirects too, until the next start().
    m_proxyChallenged = true;
    issueTransfer();
    return true;
}

// Reached from the upload's own signal and from the call queued by scheduleReplyAbort(). A code of
// 0 means a whole response of any status, so a 404 arrives here as 0.
void HttpTransfer::onUploadFinished(int code, QString text)
{
    if (!m_upload)
        return;
    m_clock.stopIdle();
    const HttpResponseParser& response = m_upload->response();
    // This code comes from a refused tunnel. A 407 that answers a plain http request arrives with
    // code 0 and is not sent again.
    if (!m_aborted && m_failureCode == 0 && code == QNetworkReply::ProxyAuthenticationRequiredError
        && resendThroughManager())
        return;
    if (!m_aborted && m_failureCode == 0 && code == 0
        && followRedirect(
            response.status(), m_upload->url(), QUrl::fromEncoded(response.header("Location"), QUrl::StrictMode)))
        return;

    // The status becomes an error only after the redirect was considered, so both kinds of leg
    // report alike: 404 gives ContentNotFoundError.
    if (code == 0) {
        const int status = response.status();
        m_reader.setStatus(status);
        code = HttpStreamingUpload::errorCodeForStatus(status);
        text = HttpStreamingUpload::errorTextForStatus(status, m_upload->url(), response.reasonPhrase());
        // onUploadHeaders() passes over a redirect it expects to be followed; when
        // followRedirect() then refuses it, for example, the headers are captured here.
        if (!m_receiving && response.hasHead())
            m_reader.capture(status, QString::fromUtf8(response.reasonPhrase()), response.headers());
    }
    emit progressChanged(1.0);
    complete(code, text);
}
