#include "HttpTransfer.h"

#include "HttpHeaderRules.h"
#include "HttpRedirectPolicy.h"
#include "HttpStreamingPolicy.h"
#include "HttpStreamingUpload.h"
#include "base/VelkitLogging.h"
#include "network/NetworkFormData.h"
#include "network/NetworkFormEncoder.h"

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
// Bytes of a reply held between the network thread and this one.
constexpr qint64 kReadBufferSize = 1024 * 1024;

// The manager of transfers that are not given one: one per process, deleted
// with the application.
QNetworkAccessManager* sharedManager()
{
    static QPointer<QNetworkAccessManager> manager;
    if (!manager)
        manager = new QNetworkAccessManager(QCoreApplication::instance());
    return manager;
}

bool isSuccess(int status)
{
    return status >= 200 && status < 300;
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
}

HttpTransfer::~HttpTransfer()
{
    setNetworkAccessManager(nullptr);
    releaseFormData();
    dropUpload();
    if (m_reply) {
        disconnect(m_reply, nullptr, this, nullptr);
        m_reply->abort();
        delete m_reply;
    }
}

void HttpTransfer::setNetworkAccessManager(QNetworkAccessManager* manager)
{
    if (m_manager)
        disconnect(m_manager, nullptr, this, nullptr);
    m_manager = manager;
    if (!manager)
        return;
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

void HttpTransfer::reset()
{
    m_clock.stop();
    releaseFormData();
    dropReply();
    m_sink.clear();
    m_status = 0;
    m_statusText.clear();
    m_responseHeaders.clear();
    m_receiving = false;
    m_wroteFile = false;
    m_received = 0;
    m_expected = 0;
    m_aborted = false;
    m_failureCode = 0;
    m_failureText.clear();
}

bool HttpTransfer::start(const Request& request, QString* error)
{
    if (!HttpHeaderRules::isValidMethod(request.method)) {
        *error = QStringLiteral("Invalid method");
        reset();
        return false;
    }
    NetworkFormData* formData = nullptr;
    if (!request.form.isEmpty()) {
        QString failedPath;
        formData = makeFormData(request, &failedPath);
        if (!formData) {
            *error = QStringLiteral("Cannot open %1").arg(failedPath);
            reset();
            return false;
        }
    }

    reset();
    m_sslGate.clearFingerprint();
    m_request = request;
    m_originHost = request.url.host();
    m_origin = request.url;
    m_redirects = 0;
    m_proxyChallenged = false;
    if (!m_request.headers.contains(kContentType))
        m_request.headers.insert(kContentType, kFormContentType);
    if (formData)
        adoptFormData(formData);
    m_clock.startDeadline();
    issueTransfer();
    return true;
}

NetworkFormData* HttpTransfer::makeFormData(const Request& request, QString* failedPath)
{
    auto* body = new NetworkFormData(this);
    *failedPath = NetworkFormEncoder::writeMultipart(request.form, request.boundary, *body);
    if (failedPath->isEmpty())
        return body;
    delete body;
    return nullptr;
}

void HttpTransfer::adoptFormData(NetworkFormData* body)
{
    m_formData = body;
    m_formBytesSent = 0;
    connect(body, &NetworkFormData::readProgress, this, &HttpTransfer::onFormDataProgress);
}

void HttpTransfer::releaseFormData()
{
    if (!m_formData)
        return;
    disconnect(m_formData, nullptr, this, nullptr);
    // Closing the parts ends the file locks now; the device itself must
    // outlive the reply that streamed it, which may still read it while it
    // winds down.
    m_formData->clear();
    if (m_reply) {
        m_formData->setParent(nullptr);
        connect(m_reply, &QObject::destroyed, m_formData, &QObject::deleteLater);
    } else {
        m_formData->deleteLater();
    }
    m_formData = nullptr;
}

void HttpTransfer::dropReply()
{
    m_clock.stopIdle();
    dropUpload();
    if (!m_reply)
        return;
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
    if (m_formData
        && HttpStreamingPolicy::streams(m_request.url, m_request.method, m_formData->size(), !m_credentials.isEmpty(),
            m_proxyChallenged, m_manager, &proxy)) {
        startStreamingUpload(proxy);
        return;
    }

    QNetworkRequest request(m_request.url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    const auto headers = requestHeaders();
    for (const auto& header : headers)
        request.setRawHeader(header.first, header.second);
    if (m_formData)
        request.setHeader(QNetworkRequest::ContentLengthHeader, m_formData->size());

    const QByteArray& method = m_request.method;
    QNetworkReply* reply = nullptr;
    if (method == "GET")
        reply = m_manager->get(request);
    else if (method == "HEAD")
        reply = m_manager->head(request);
    else if (m_formData && method == "POST")
        reply = m_manager->post(request, m_formData);
    else if (m_formData && method == "PUT")
        reply = m_manager->put(request, m_formData);
    else if (m_formData)
        reply = m_manager->sendCustomRequest(request, method, m_formData);
    else if (method == "POST")
        reply = m_manager->post(request, m_request.body);
    else if (method == "PUT")
        reply = m_manager->put(request, m_request.body);
    else if (method == "DELETE" && m_request.body.isEmpty())
        reply = m_manager->deleteResource(request);
    else
        reply = m_manager->sendCustomRequest(request, method, m_request.body);

    // Without a bound the network thread reads as fast as the socket gives and
    // queues every byte for this thread, so a large download would gather in
    // memory; the bound makes it wait until the bytes were written.
    reply->setReadBufferSize(kReadBufferSize);
    m_reply = reply;
    m_sink.clear();
    m_credentialsOffered = false;
    connect(reply, &QNetworkReply::readyRead, this, &HttpTransfer::onReadyRead);
    // Any byte that moves, either way, is progress; the headers arrive as
    // one block, so a status line that is never completed is no progress.
    connect(reply, &QNetworkReply::metaDataChanged, this, &HttpTransfer::noteProgress);
    connect(reply, &QNetworkReply::uploadProgress, this, &HttpTransfer::noteProgress);
    connect(reply, &QNetworkReply::downloadProgress, this, &HttpTransfer::noteProgress);
    noteProgress();
}

void HttpTransfer::noteProgress()
{
    if (isRunning())
        m_clock.noteProgress();
}

void HttpTransfer::onIdleTimeout()
{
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
    releaseFormData();
    if (!step.toGet && !m_request.form.isEmpty() && !(body = renewFormData()))
        return false;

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
        adoptFormData(body);
    }
    HttpRedirectPolicy::adaptHeaders(m_request.headers, step, m_origin);
    m_request.url = step.target;
    issueTransfer();
    return true;
}

void HttpTransfer::captureStatus(int status, const QString& reason, const QList<QPair<QByteArray, QByteArray>>& headers)
{
    m_status = status;
    m_statusText = QStringLiteral("%1 %2").arg(m_status).arg(reason);
    m_responseHeaders.clear();
    for (const auto& pair : headers)
        m_responseHeaders.insert(QString::fromUtf8(pair.first), QString::fromUtf8(pair.second));
    emit responseHeadersChanged();
}

void HttpTransfer::captureStatus(QNetworkReply* reply)
{
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (status.isValid())
        captureStatus(status.toInt(), reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString(),
            reply->rawHeaderPairs());
}

void HttpTransfer::onReadyRead()
{
    auto* reply = qobject_cast<QNetworkReply*>(sender());
    if (!reply || reply != m_reply)
        return;
    noteProgress();
    m_status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // A cancellation is on its way; the bytes are not wanted.
    if (m_aborted || m_failureCode != 0)
        return;
    // The body of a redirect that is followed is of no interest.
    if (m_followRedirects && HttpRedirectPolicy::isRedirect(m_status)
        && !reply->attribute(QNetworkRequest::RedirectionTargetAttribute).toUrl().isEmpty()) {
        reply->skip(reply->bytesAvailable());
        return;
    }
    if (!m_receiving) {
        m_receiving = true;
        captureStatus(reply);
        emit receivingStarted();
        // A handler may have cancelled the transfer.
        if (m_aborted)
            return;
    }
    receiveFrom(reply);
}

bool HttpTransfer::openSink()
{
    if (m_sink.kind() != HttpResponseSink::Kind::Undecided)
        return true;
    // Only a successful reply becomes the file; an error page stays in
    // memory, where the caller can read it.
    if (m_responseFilePath.isEmpty() || !isSuccess(m_status)) {
        m_sink.openMemory();
        return true;
    }
    QString error;
    if (!m_sink.openFile(m_responseFilePath, &error)) {
        fail(-1, error);
        return false;
    }
    return true;
}

void HttpTransfer::receiveFrom(QNetworkReply* reply)
{
    const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
    m_expected = length.isValid() ? length.toLongLong() : 0;
    if (reply->bytesAvailable() <= 0 || !openSink())
        return;
    // A body announced too large for memory fails before a byte is kept.
    if (!m_sink.fits(m_expected)) {
        reply->skip(reply->bytesAvailable());
        fail(-1, HttpResponseSink::tooLargeText(m_sink.limit()));
        return;
    }
    receive(reply->readAll());
}

void HttpTransfer::receive(const QByteArray& chunk)
{
    if (chunk.isEmpty() || !openSink())
        return;
    if (!m_sink.fits(m_expected)) {
        fail(-1, HttpResponseSink::tooLargeText(m_sink.limit()));
        return;
    }
    QString error;
    if (!m_sink.write(chunk, &error)) {
        fail(-1, error);
        return;
    }
    m_received += chunk.size();
    if (m_sink.kind() == HttpResponseSink::Kind::File)
        m_clock.noteFileBytes(chunk.size());
    emit dataReceived();
    if (m_expected > 0)
        emit progressChanged(qMin(1.0, 0.5 + 0.5 * double(m_received) / double(m_expected)));
}

void HttpTransfer::fail(int code, const QString& text)
{
    m_failureCode = code;
    m_failureText = text;
    scheduleReplyAbort();
}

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
            if (reply && reply == m_reply)
                reply->abort();
        },
        Qt::QueuedConnection);
}

void HttpTransfer::onFormDataProgress(double progress)
{
    noteProgress();
    if (m_formData) {
        const qint64 sent = qint64(progress * double(m_formData->size()));
        if (sent > m_formBytesSent)
            m_clock.noteFileBytes(sent - m_formBytesSent);
        m_formBytesSent = qMax(m_formBytesSent, sent);
    }
    emit progressChanged(progress * 0.5);
    if (m_aborted && m_formData)
        m_formData->setAborted(true);
}

void HttpTransfer::finishDownloadFile(int& code, QString& text)
{
    // A successful reply with an empty body still makes the (empty) file.
    if (code == 0 && m_sink.kind() == HttpResponseSink::Kind::Undecided && !m_responseFilePath.isEmpty()
        && isSuccess(m_status) && m_status != 204 && m_request.method != "HEAD" && !openSink()) {
        code = m_failureCode;
        text = m_failureText;
    }
    if (!m_sink.hasOpenFile())
        return;
    QString error;
    if (code != 0)
        m_sink.discardFile();
    else if (!m_sink.commit(&error)) {
        code = -1;
        text = error;
    }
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

    if (!m_receiving)
        captureStatus(reply);
    m_status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    emit progressChanged(1.0);
    if (!m_aborted && m_failureCode == 0)
        receiveFrom(reply);
    complete(reply->error(), reply->errorString());
}

// The network stack may still hold the old body device: a repeated multipart
// body is a new device over the same parts, made once the old one has let go
// of its files (releaseFormData first). Null, with the failure noted, when a
// part cannot be opened again.
NetworkFormData* HttpTransfer::renewFormData()
{
    QString failedPath;
    NetworkFormData* body = makeFormData(m_request, &failedPath);
    if (!body) {
        m_failureCode = -1;
        m_failureText = QStringLiteral("Cannot open %1").arg(failedPath);
    }
    return body;
}

void HttpTransfer::complete(int code, QString text)
{
    m_clock.stopDeadline();
    if (m_failureCode != 0) {
        code = m_failureCode;
        text = m_failureText;
    } else if (m_aborted) {
        code = QNetworkReply::OperationCanceledError;
        text = QStringLiteral("Operation canceled");
    }
    m_wroteFile = m_sink.kind() == HttpResponseSink::Kind::File;
    finishDownloadFile(code, text);

    releaseFormData();
    dropUpload();
    if (m_reply) {
        disconnect(m_reply, nullptr, this, nullptr);
        m_reply->deleteLater();
        m_reply = nullptr;
    }
    emit finished(code, text);
}

void HttpTransfer::onAuthenticationRequired(QNetworkReply* reply, QAuthenticator* authenticator)
{
    if (reply != m_reply)
        return;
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
    if (m_sslGate.accepts(reply->url().host(), reply->sslConfiguration().peerCertificate(), errors))
        reply->ignoreSslErrors(errors);
}

// The leg of a large multipart body on a connection of the transfer's own:
// what its upload reports.

void HttpTransfer::startStreamingUpload(const QNetworkProxy& proxy)
{
    m_upload = new HttpStreamingUpload(this);
    m_sink.clear();
    m_credentialsOffered = false;
    connect(m_upload, &HttpStreamingUpload::progressed, this, &HttpTransfer::noteProgress);
    connect(m_upload, &HttpStreamingUpload::sslErrors, this, &HttpTransfer::onUploadSslErrors);
    connect(m_upload, &HttpStreamingUpload::headersReceived, this, &HttpTransfer::onUploadHeaders);
    connect(m_upload, &HttpStreamingUpload::bodyReceived, this, &HttpTransfer::onUploadBody);
    connect(m_upload, &HttpStreamingUpload::finished, this, &HttpTransfer::onUploadFinished);
    noteProgress();
    m_upload->start(m_request.method, m_request.url, requestHeaders(), m_formData, m_formData->size(),
        m_manager->cookieJar(), proxy);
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
    m_status = response.status();
    const qint64 length = response.contentLength();
    m_expected = length > 0 ? length : 0;
    // The body of a redirect that is followed is of no interest, nor one
    // whose transfer is being cancelled.
    if (m_aborted || m_failureCode != 0
        || (m_followRedirects && HttpRedirectPolicy::isRedirect(m_status) && !response.header("Location").isEmpty()))
        return;
    m_receiving = true;
    captureStatus(m_status, QString::fromUtf8(response.reasonPhrase()), response.headers());
    emit receivingStarted();
}

void HttpTransfer::onUploadBody(const QByteArray& bytes)
{
    if (m_receiving && !m_aborted && m_failureCode == 0)
        receive(bytes);
}

// A proxy that asks for credentials to open a tunnel gets the transfer again
// through the manager, which answers challenges in ways a connection of our
// own does not (Digest, NTLM, Negotiate, the system's own sign-in). No byte
// of the body has gone out yet. (A plain http request that the proxy
// challenges has sent its body already: its 407 stands.)
bool HttpTransfer::resendThroughManager()
{
    releaseFormData();
    NetworkFormData* body = renewFormData();
    if (!body)
        return false;
    dropUpload();
    adoptFormData(body);
    m_proxyChallenged = true;
    issueTransfer();
    return true;
}

void HttpTransfer::onUploadFinished(int code, QString text)
{
    if (!m_upload)
        return;
    m_clock.stopIdle();
    const HttpResponseParser& response = m_upload->response();
    if (!m_aborted && m_failureCode == 0 && code == QNetworkReply::ProxyAuthenticationRequiredError
        && resendThroughManager())
        return;
    if (!m_aborted && m_failureCode == 0 && code == 0
        && followRedirect(
            response.status(), m_upload->url(), QUrl::fromEncoded(response.header("Location"), QUrl::StrictMode)))
        return;

    if (code == 0) {
        m_status = response.status();
        code = HttpStreamingUpload::errorCodeForStatus(m_status);
        text = HttpStreamingUpload::errorTextForStatus(m_status, m_upload->url(), response.reasonPhrase());
        if (!m_receiving && response.hasHead())
            captureStatus(m_status, QString::fromUtf8(response.reasonPhrase()), response.headers());
    }
    emit progressChanged(1.0);
    complete(code, text);
}
