#include "NetworkRequest.h"

#include "files/FileUtility.h"

#include "NetworkFormData.h"
#include "NetworkFormEncoder.h"
#include "NetworkRequestHeaders.h"
#include "NetworkUploadFile.h"
#include "SslApprovals.h"
#include "SslErrorReport.h"
#include "base/BinaryData.h"
#include "base/JsonUtility.h"
#include "base/VelkitLogging.h"

#include <QAuthenticator>
#include <QCoreApplication>
#include <QJSValue>
#include <QJSValueIterator>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QQmlEngine>
#include <QSaveFile>
#include <QSslConfiguration>

namespace {

const QString kContentType = QStringLiteral("Content-Type");
// Bytes of a reply held between the network thread and this one.
constexpr qint64 kReadBufferSize = 1024 * 1024;
const QString kFormContentType = QStringLiteral("application/x-www-form-urlencoded");

// The request's own manager when it is not given one (requests made outside
// QML): one per process, deleted with the application.
QNetworkAccessManager* sharedManager()
{
    static QPointer<QNetworkAccessManager> manager;
    if (!manager)
        manager = new QNetworkAccessManager(QCoreApplication::instance());
    return manager;
}

bool isRedirect(int status)
{
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

bool isSuccess(int status)
{
    return status >= 200 && status < 300;
}

// Methods whose form goes into the URL's query instead of the body.
bool formInQuery(const QByteArray& method)
{
    return method == "GET" || method == "HEAD" || method == "DELETE" || method == "OPTIONS" || method == "TRACE";
}

// A header name must be an HTTP token and a value must not break the line,
// or one header could smuggle others into the request.
bool isSafeHeader(const QByteArray& name, const QByteArray& value)
{
    static const QByteArray separators = QByteArrayLiteral("()<>@,;:\\\"/[]?={} \t");
    if (name.isEmpty() || value.contains('\r') || value.contains('\n'))
        return false;
    for (const char c : name) {
        if (c <= 32 || c >= 127 || separators.contains(c))
            return false;
    }
    return true;
}

bool hasHeader(const QVariantMap& headers, const QString& name)
{
    for (auto it = headers.cbegin(); it != headers.cend(); ++it) {
        if (it.key().compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

void removeHeader(QVariantMap& headers, const QString& name)
{
    for (auto it = headers.begin(); it != headers.end();) {
        if (it.key().compare(name, Qt::CaseInsensitive) == 0)
            it = headers.erase(it);
        else
            ++it;
    }
}

QSslCertificate leafCertificate(QNetworkReply* reply, const QList<QSslError>& errors)
{
    const QSslCertificate peer = reply->sslConfiguration().peerCertificate();
    if (!peer.isNull())
        return peer;
    for (const QSslError& error : errors) {
        if (!error.certificate().isNull())
            return error.certificate();
    }
    return QSslCertificate();
}

QVariantMap scriptObjectToMap(const QJSValue& object)
{
    QVariantMap map;
    QJSValueIterator it(object);
    while (it.hasNext()) {
        it.next();
        map.insert(it.name(), it.value().toVariant());
    }
    return map;
}

} // namespace

NetworkRequest::NetworkRequest(QObject* parent)
    : QObject(parent)
{ }

NetworkRequest::~NetworkRequest()
{
    setNetworkAccessManager(nullptr);
    releaseFormData();
    if (m_reply) {
        disconnect(m_reply, nullptr, this, nullptr);
        m_reply->abort();
        delete m_reply;
    }
}

NetworkRequestHeaders* NetworkRequest::headers()
{
    if (!m_headers)
        m_headers = new NetworkRequestHeaders(this);
    return m_headers;
}

bool NetworkRequest::changeAllowed()
{
    if (m_readyState == ReadyStateSending || m_readyState == ReadyStateProcessing) {
        setErrorText(QStringLiteral("UNEXPECTED"));
        return false;
    }
    return true;
}

void NetworkRequest::setUrl(const QUrl& url)
{
    if (!changeAllowed() || url == m_url)
        return;
    m_url = url;
    emit urlChanged();
    setReadyState(ReadyStateInitialized);
}

void NetworkRequest::setMethod(const QString& method)
{
    if (!changeAllowed())
        return;
    const QString upper = method.toUpper();
    if (upper == m_method)
        return;
    m_method = upper;
    emit methodChanged();
}

void NetworkRequest::setFollowRedirects(bool follow)
{
    if (follow == m_followRedirects)
        return;
    m_followRedirects = follow;
    emit followRedirectsChanged();
}

void NetworkRequest::setIgnoreSslErrors(bool ignore)
{
    // Accepting TLS errors after they were reported approves the certificate
    // of that report, for its host only.
    if (ignore && !m_sslReportCertificate.isNull()) {
        SslApprovals::approve(m_sslReportHost, m_sslReportCertificate);
        m_sslReportCertificate = QSslCertificate();
        m_sslReportHost.clear();
    }
    if (ignore == m_ignoreSslErrors)
        return;
    m_ignoreSslErrors = ignore;
    emit ignoreSslErrorsChanged();
}

void NetworkRequest::setUploadPrefix(const QString& prefix)
{
    if (prefix == m_uploadPrefix)
        return;
    m_uploadPrefix = prefix;
    emit uploadPrefixChanged();
}

void NetworkRequest::setReadyState(ReadyState state)
{
    if (state == m_readyState)
        return;
    m_readyState = state;
    emit readyStateChanged();
}

void NetworkRequest::setResponseType(const QString& type)
{
    if (type == m_responseType)
        return;
    m_responseType = type;
    emit responseTypeChanged();
}

void NetworkRequest::setResponsePath(const QString& path)
{
    if (path == m_responsePath)
        return;
    if (m_downloadFile) {
        qCWarning(velkitNetworkCategory) << Q_FUNC_INFO << "Error: responsePath cannot be set when file is open";
        setErrorText(QStringLiteral("Error: responsePath cannot be set when file is open"));
        return;
    }
    m_responsePath = path;
    emit responsePathChanged();
}

QString NetworkRequest::responseText() const
{
    // With an explicit length: a body may hold zero bytes.
    return QString::fromUtf8(m_buffer.constData(), m_buffer.size());
}

void NetworkRequest::credentialsChanged()
{
    // Remembered credentials and authenticated connections must not outlive
    // the credentials they were made with.
    if (m_manager)
        m_manager->clearAccessCache();
}

void NetworkRequest::setUser(const QString& user)
{
    if (user == m_user)
        return;
    credentialsChanged();
    m_user = user;
    emit userChanged();
}

void NetworkRequest::setPassword(const QString& password)
{
    if (password == m_password)
        return;
    credentialsChanged();
    m_password = password;
    emit passwordChanged();
}

void NetworkRequest::setRealm(const QString& realm)
{
    if (realm == m_realm)
        return;
    credentialsChanged();
    m_realm = realm;
    emit realmChanged();
}

void NetworkRequest::setErrorCode(int code)
{
    if (code == m_errorCode)
        return;
    qCDebug(velkitNetworkCategory) << Q_FUNC_INFO << code;
    m_errorCode = code;
    emit errorCodeChanged();
}

void NetworkRequest::setErrorText(const QString& text)
{
    if (text == m_errorText)
        return;
    qCDebug(velkitNetworkCategory) << Q_FUNC_INFO << text;
    m_errorText = text;
    emit errorTextChanged();
}

void NetworkRequest::setProgress(double progress)
{
    if (qFuzzyCompare(1.0 + progress, 1.0 + m_progress))
        return;
    m_progress = progress;
    emit progressChanged();
}

void NetworkRequest::open(const QString& method, const QUrl& url, bool async)
{
    if (!changeAllowed())
        return;
    setMethod(method);
    m_async = async;
    setUrl(url);
}

QVariant NetworkRequest::filePart(const QString& path, const QVariantMap& options) const
{
    return QVariant::fromValue(NetworkUploadFile::fromPath(FileUtility::resolvedPath(path), options));
}

QString NetworkRequest::downloadPath() const
{
    return FileUtility::resolvedPath(m_responsePath);
}

void NetworkRequest::setNetworkAccessManager(QNetworkAccessManager* manager)
{
    if (m_manager)
        disconnect(m_manager, nullptr, this, nullptr);
    m_manager = manager;
    if (!manager)
        return;
    connect(manager, &QNetworkAccessManager::authenticationRequired, this, &NetworkRequest::onAuthenticationRequired);
    connect(manager, &QNetworkAccessManager::proxyAuthenticationRequired, this,
        &NetworkRequest::onProxyAuthenticationRequired);
    connect(manager, &QNetworkAccessManager::sslErrors, this, &NetworkRequest::onSslErrors);
    connect(manager, &QNetworkAccessManager::finished, this, &NetworkRequest::onFinished);
}

void NetworkRequest::classBegin()
{
    if (QQmlEngine* engine = qmlEngine(this))
        setNetworkAccessManager(engine->networkAccessManager());
    headers()->classBegin();
}

void NetworkRequest::componentComplete()
{
    headers()->componentComplete();
}

QVariantMap NetworkRequest::headerValues()
{
    QVariantMap values;
    NetworkRequestHeaders* set = headers();
    const QStringList names = set->keys();
    for (const QString& name : names)
        values.insert(name, set->value(name));
    return values;
}

void NetworkRequest::send(const QVariant& body)
{
    m_requestBody = body;
    emit requestBodyChanged();

    const QVariantMap headerMap = headerValues();
    QVariant value = body;
    if (value.userType() == qMetaTypeId<QJSValue>()) {
        const QJSValue script = value.value<QJSValue>();
        // A plain script object is a form; arrays, array buffers and objects
        // made in C++ (binary data) are handled by what they hold.
        if (script.isObject() && !script.isArray() && !script.isQObject() && !script.isVariant()
            && script.toVariant().userType() == QMetaType::QVariantMap) {
            sendForm(scriptObjectToMap(script), headerMap);
            return;
        }
        value = script.toVariant();
    }

    const int type = value.userType();
    if (!value.isValid() || type == QMetaType::Nullptr) {
        send(m_method, m_url, QByteArray(), headerMap);
    } else if (type == QMetaType::QString) {
        send(m_method, m_url, value.toString().toUtf8(), headerMap);
    } else if (type == QMetaType::QByteArray) {
        send(m_method, m_url, value.toByteArray(), headerMap);
    } else if (auto* data = qobject_cast<BinaryData*>(value.value<QObject*>())) {
        send(m_method, m_url, data->bytes(), headerMap);
    } else if (type == QMetaType::QVariantMap) {
        sendForm(value.toMap(), headerMap);
    } else if (type == QMetaType::QVariantList || type == QMetaType::QStringList) {
        QVariantMap headers = headerMap;
        if (!hasHeader(headers, kContentType))
            headers.insert(kContentType, QStringLiteral("application/json"));
        send(m_method, m_url, QJsonDocument(QJsonArray::fromVariantList(value.toList())).toJson(QJsonDocument::Compact),
            headers);
    } else {
        // Ends like any failed transfer, so a caller waiting for readyState
        // 4 is not left waiting.
        endUnsent(QStringLiteral("Cannot send a body of type %1").arg(QString::fromLatin1(value.typeName())));
    }
}

void NetworkRequest::endUnsent(const QString& text)
{
    if (!sendAllowed())
        return;
    releaseFormData();
    resetForSend();
    setErrorCode(-1);
    setErrorText(text);
    emit error();
    setReadyState(ReadyStateComplete);
}

void NetworkRequest::sendForm(const QVariantMap& form, const QVariantMap& headers)
{
    if (NetworkFormEncoder::hasFileParts(form)) {
        sendFormData(form, headers);
        return;
    }

    const QByteArray encoded = NetworkFormEncoder::urlEncoded(form);
    const QByteArray method = m_method.toUtf8();
    if (!formInQuery(method)) {
        send(m_method, m_url, encoded, headers);
        return;
    }

    QUrl target = m_url;
    if (!encoded.isEmpty()) {
        const QString query = target.query(QUrl::FullyEncoded);
        target.setQuery(
            query.isEmpty() ? QString::fromLatin1(encoded) : query + QLatin1Char('&') + QString::fromLatin1(encoded));
    }
    send(m_method, target, QByteArray(), headers);
}

bool NetworkRequest::sendAllowed()
{
    if (m_readyState == ReadyStateInitialized || m_readyState == ReadyStateComplete)
        return true;
    qCWarning(velkitNetworkCategory) << Q_FUNC_INFO << "readyState error";
    setErrorText(QStringLiteral("UNEXPECTED"));
    return false;
}

void NetworkRequest::send(const QString& method, const QUrl& url, const QByteArray& body, const QVariantMap& headers)
{
    if (!sendAllowed())
        return;
    releaseFormData();
    resetForSend();
    Transfer transfer;
    transfer.method = method.toUpper().toUtf8();
    transfer.url = url;
    transfer.body = body;
    transfer.headers = headers;
    startTransfer(transfer);
}

void NetworkRequest::sendFormData(const QVariantMap& form, const QVariantMap& headers)
{
    if (!sendAllowed())
        return;

    Transfer transfer;
    transfer.form = form;
    transfer.boundary = NetworkFormEncoder::boundaryFor(form);
    QString failedPath;
    NetworkFormData* body = makeFormData(transfer, &failedPath);
    if (!body) {
        endUnsent(QStringLiteral("Cannot open %1").arg(failedPath));
        return;
    }

    transfer.headers = headers;
    removeHeader(transfer.headers, kContentType);
    transfer.headers.insert(
        kContentType, QStringLiteral("multipart/form-data; boundary=%1").arg(QString::fromLatin1(transfer.boundary)));
    // GET and HEAD carry no body: the form is posted.
    transfer.method = m_method.toUtf8();
    if (transfer.method == "GET" || transfer.method == "HEAD")
        transfer.method = "POST";
    transfer.url = m_url;

    releaseFormData();
    resetForSend();
    adoptFormData(body);
    startTransfer(transfer);
}

NetworkFormData* NetworkRequest::makeFormData(const Transfer& transfer, QString* failedPath)
{
    auto* body = new NetworkFormData(this);
    *failedPath = NetworkFormEncoder::writeMultipart(transfer.form, transfer.boundary, *body);
    if (failedPath->isEmpty())
        return body;
    delete body;
    return nullptr;
}

void NetworkRequest::adoptFormData(NetworkFormData* body)
{
    m_formData = body;
    connect(body, &NetworkFormData::readProgress, this, &NetworkRequest::onFormDataProgress);
}

void NetworkRequest::resetForSend()
{
    m_responseHeaders.clear();
    m_status = 0;
    m_statusText.clear();
    m_aborted = false;
    emit responseHeadersChanged();
    emit progressChanged();
    m_received = 0;
    m_expected = 0;
    setProgress(0);
    m_buffer.clear();
    m_response = QVariant();
    emit responseChanged();
    emit responseTextChanged();
    setErrorCode(0);
    setErrorText(QString());
    setReadyState(ReadyStateSending);
}

void NetworkRequest::startTransfer(const Transfer& transfer)
{
    m_transfer = transfer;
    m_transfer.originHost = transfer.url.host();
    if (!m_transfer.headers.contains(kContentType))
        m_transfer.headers.insert(kContentType, kFormContentType);
    m_failureCode = 0;
    m_failureText.clear();

    if (m_reply) {
        disconnect(m_reply, nullptr, this, nullptr);
        delete m_reply;
        m_reply = nullptr;
    }
    issueTransfer();
}

void NetworkRequest::issueTransfer()
{
    QNetworkRequest request(m_transfer.url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    for (auto it = m_transfer.headers.cbegin(); it != m_transfer.headers.cend(); ++it) {
        const QByteArray name = it.key().toUtf8();
        const QByteArray value = it.value().toString().toUtf8();
        if (!isSafeHeader(name, value)) {
            qCWarning(velkitNetworkCategory) << Q_FUNC_INFO << "Skipping invalid header" << it.key();
            continue;
        }
        request.setRawHeader(name, value);
    }
    if (m_formData)
        request.setHeader(QNetworkRequest::ContentLengthHeader, m_formData->size());

    if (!m_manager)
        setNetworkAccessManager(sharedManager());

    const QByteArray& method = m_transfer.method;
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
        reply = m_manager->post(request, m_transfer.body);
    else if (method == "PUT")
        reply = m_manager->put(request, m_transfer.body);
    else if (method == "DELETE" && m_transfer.body.isEmpty())
        reply = m_manager->deleteResource(request);
    else
        reply = m_manager->sendCustomRequest(request, method, m_transfer.body);

    // Without a bound the network thread reads as fast as the socket gives and
    // queues every byte for this thread, so a large download would gather in
    // memory; the bound makes it wait until the bytes were written.
    reply->setReadBufferSize(kReadBufferSize);
    m_reply = reply;
    m_sink = Sink::Undecided;
    m_credentialsOffered = false;
    connect(reply, &QNetworkReply::readyRead, this, &NetworkRequest::onReadyRead);
}

bool NetworkRequest::followRedirect(QNetworkReply* reply)
{
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QUrl location = reply->attribute(QNetworkRequest::RedirectionTargetAttribute).toUrl();
    if (!m_followRedirects || !isRedirect(status) || location.isEmpty())
        return false;

    const QUrl target = reply->url().resolved(location);
    const QString scheme = target.scheme().toLower();
    if (m_transfer.redirects >= kMaxRedirects) {
        m_failureCode = QNetworkReply::TooManyRedirectsError;
        m_failureText = QStringLiteral("Too many redirects");
        return false;
    }
    // Never to another kind of address (a local file, say), and never from
    // HTTPS down to plain HTTP.
    if ((scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        || (reply->url().scheme().toLower() == QLatin1String("https") && scheme != QLatin1String("https"))) {
        m_failureCode = QNetworkReply::InsecureRedirectError;
        m_failureText = QStringLiteral("Insecure redirect to %1").arg(target.toString(QUrl::RemoveUserInfo));
        return false;
    }

    // 303 turns every method but HEAD into GET, and 301 and 302 turn POST
    // into GET, as browsers do; 307 and 308 repeat the method and the body.
    const QByteArray method = m_transfer.method;
    const bool toGet = (status == 303 && method != "HEAD") || ((status == 301 || status == 302) && method == "POST");
    // The network stack may still hold the old body device: a repeated
    // multipart body is a new device over the same parts, made once the old
    // one has let go of its files.
    releaseFormData();
    NetworkFormData* body = nullptr;
    if (!toGet && !m_transfer.form.isEmpty()) {
        QString failedPath;
        body = makeFormData(m_transfer, &failedPath);
        if (!body) {
            m_failureCode = -1;
            m_failureText = QStringLiteral("Cannot open %1").arg(failedPath);
            return false;
        }
    }

    disconnect(reply, nullptr, this, nullptr);
    reply->deleteLater();
    m_reply = nullptr;
    ++m_transfer.redirects;

    if (toGet) {
        m_transfer.method = "GET";
        m_transfer.body.clear();
        m_transfer.form.clear();
        removeHeader(m_transfer.headers, kContentType);
        removeHeader(m_transfer.headers, QStringLiteral("Content-Length"));
    } else if (body) {
        adoptFormData(body);
    }
    // Credentials set as headers stay with the host they were meant for.
    if (target.host().compare(m_transfer.originHost, Qt::CaseInsensitive) != 0) {
        removeHeader(m_transfer.headers, QStringLiteral("Authorization"));
        removeHeader(m_transfer.headers, QStringLiteral("Cookie"));
    }
    m_transfer.url = target;
    issueTransfer();
    return true;
}

void NetworkRequest::captureStatus(QNetworkReply* reply)
{
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid())
        return;
    m_status = status.toInt();
    m_statusText = QStringLiteral("%1 %2").arg(m_status).arg(
        reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString());
    m_responseHeaders.clear();
    const auto pairs = reply->rawHeaderPairs();
    for (const auto& pair : pairs)
        m_responseHeaders.insert(QString::fromUtf8(pair.first), QString::fromUtf8(pair.second));
    emit responseHeadersChanged();
}

void NetworkRequest::onReadyRead()
{
    auto* reply = qobject_cast<QNetworkReply*>(sender());
    if (!reply || reply != m_reply)
        return;
    m_status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // A cancellation is on its way; the bytes are not wanted.
    if (m_aborted || m_failureCode != 0)
        return;
    // The body of a redirect that is followed is of no interest.
    if (m_followRedirects && isRedirect(m_status)
        && !reply->attribute(QNetworkRequest::RedirectionTargetAttribute).toUrl().isEmpty()) {
        reply->skip(reply->bytesAvailable());
        return;
    }
    if (m_readyState != ReadyStateProcessing) {
        captureStatus(reply);
        setReadyState(ReadyStateProcessing);
        if (m_aborted)
            return;
    }
    receive(reply);
}

bool NetworkRequest::openSink()
{
    if (m_sink != Sink::Undecided)
        return true;
    // Only a successful reply becomes the file; an error page stays in
    // memory, where the script can read it.
    if (m_responsePath.isEmpty() || !isSuccess(m_status)) {
        m_sink = Sink::Memory;
        return true;
    }
    const QString path = downloadPath();
    // Written beside the target and renamed over it only when the transfer
    // succeeds, so a failed or cancelled download leaves the old file alone.
    m_downloadFile = std::make_unique<QSaveFile>(path);
    if (!m_downloadFile->open(QIODevice::WriteOnly)) {
        m_downloadFile.reset();
        fail(-1, QStringLiteral("Cannot open %1").arg(path));
        return false;
    }
    m_sink = Sink::File;
    return true;
}

void NetworkRequest::receive(QNetworkReply* reply)
{
    const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
    m_expected = length.isValid() ? length.toLongLong() : 0;
    if (reply->bytesAvailable() <= 0)
        return;
    if (!openSink())
        return;

    const QByteArray chunk = reply->readAll();
    if (chunk.isEmpty())
        return;
    if (m_sink == Sink::File) {
        if (m_downloadFile->write(chunk) != chunk.size()) {
            fail(-1, QStringLiteral("Cannot write %1").arg(downloadPath()));
            return;
        }
    } else {
        m_buffer.append(chunk);
    }
    m_received += chunk.size();
    emit responseTextChanged();
    if (m_expected > 0)
        setProgress(qMin(1.0, 0.5 + 0.5 * double(m_received) / double(m_expected)));
}

void NetworkRequest::fail(int code, const QString& text)
{
    m_failureCode = code;
    m_failureText = text;
    scheduleReplyAbort();
}

void NetworkRequest::abort()
{
    m_aborted = true;
    scheduleReplyAbort();
}

void NetworkRequest::scheduleReplyAbort()
{
    if (!m_reply)
        return;
    // Aborting finishes the reply at once; from inside a script handler or a
    // read of the upload body that would pull the request's state away under
    // its caller, so the abort runs from the event loop.
    QPointer<QNetworkReply> reply = m_reply;
    QMetaObject::invokeMethod(
        this,
        [this, reply] {
            if (reply && reply == m_reply)
                reply->abort();
        },
        Qt::QueuedConnection);
}

void NetworkRequest::onFormDataProgress(double progress)
{
    setProgress(progress * 0.5);
    if (m_aborted && m_formData)
        m_formData->setAborted(true);
}

void NetworkRequest::releaseFormData()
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

void NetworkRequest::finishDownloadFile(int& code, QString& text)
{
    // A successful reply with an empty body still makes the (empty) file.
    if (code == 0 && m_sink == Sink::Undecided && !m_responsePath.isEmpty() && isSuccess(m_status)
        && m_status != StatusCodeNoContent && m_transfer.method != "HEAD" && !openSink()) {
        code = m_failureCode;
        text = m_failureText;
    }
    if (!m_downloadFile)
        return;
    if (code == 0 && !m_downloadFile->commit()) {
        code = -1;
        text = QStringLiteral("Cannot write %1").arg(downloadPath());
    }
    m_downloadFile.reset();
}

void NetworkRequest::onFinished(QNetworkReply* reply)
{
    if (!reply || reply != m_reply)
        return;
    if (!m_aborted && m_failureCode == 0 && followRedirect(reply))
        return;

    if (m_readyState != ReadyStateProcessing)
        captureStatus(reply);
    m_status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    setProgress(1.0);
    if (!m_aborted && m_failureCode == 0)
        receive(reply);

    int code = reply->error();
    QString text = reply->errorString();
    if (m_failureCode != 0) {
        code = m_failureCode;
        text = m_failureText;
    } else if (m_aborted) {
        code = QNetworkReply::OperationCanceledError;
        text = QStringLiteral("Operation canceled");
    }
    const bool toFile = m_sink == Sink::File;
    finishDownloadFile(code, text);

    setErrorCode(code);
    setErrorText(code != 0 ? text : QString());

    releaseFormData();
    disconnect(reply, nullptr, this, nullptr);
    reply->deleteLater();
    m_reply = nullptr;

    if (!toFile) {
        m_response = m_aborted || m_failureCode != 0 ? QVariant() : decodedResponse();
        emit responseChanged();
    }
    if (code != 0)
        emit error();
    setReadyState(ReadyStateComplete);
}

QVariant NetworkRequest::decodedResponse() const
{
    const QString type = m_responseType.toLower();
    if (type == QLatin1String("json"))
        return JsonUtility::toVariant(m_buffer, m_buffer.toLower().contains("null"));
    if (type == QLatin1String("base64"))
        return QString::fromLatin1(m_buffer.toBase64());
    if (type.isEmpty() || type == QLatin1String("text"))
        return responseText();
    return QVariant();
}

void NetworkRequest::onAuthenticationRequired(QNetworkReply* reply, QAuthenticator* authenticator)
{
    if (reply != m_reply)
        return;
    // Offered once per reply: a second challenge means the server refused
    // them, and the reply ends with the authentication error.
    if (m_credentialsOffered || !authenticator->user().isEmpty() || !authenticator->password().isEmpty()) {
        qCDebug(velkitNetworkCategory) << Q_FUNC_INFO << "Clearing invalid authenticator";
        return;
    }
    // Only the host that was asked for, and only over an encrypted
    // connection, ever sees the credentials.
    const QUrl url = reply->url();
    if (url.scheme().toLower() != QLatin1String("https")
        || url.host().compare(m_transfer.originHost, Qt::CaseInsensitive) != 0) {
        qCDebug(velkitNetworkCategory) << Q_FUNC_INFO << "Credentials withheld from" << url.scheme() << url.host();
        return;
    }
    if (m_user.isEmpty() && m_password.isEmpty() && m_realm.isEmpty())
        return;
    m_credentialsOffered = true;
    if (!m_user.isEmpty())
        authenticator->setUser(m_user);
    if (!m_password.isEmpty())
        authenticator->setPassword(m_password);
    if (!m_realm.isEmpty())
        authenticator->setRealm(m_realm);
}

void NetworkRequest::onProxyAuthenticationRequired(const QNetworkProxy& proxy, QAuthenticator* authenticator)
{
    Q_UNUSED(authenticator)
    // The proxy's credentials belong to the application proxy, not to a request.
    qCDebug(velkitNetworkCategory) << Q_FUNC_INFO << proxy.hostName();
}

void NetworkRequest::onSslErrors(QNetworkReply* reply, const QList<QSslError>& errors)
{
    if (reply != m_reply)
        return;
    qCDebug(velkitNetworkCategory) << Q_FUNC_INFO << errors;

    const QVariantList list = SslErrorReport::errorList(errors);
    const QString host = reply->url().host();
    const QSslCertificate certificate = leafCertificate(reply, errors);
    if (m_ignoreSslErrors && SslApprovals::isApproved(host, certificate)) {
        reply->ignoreSslErrors(errors);
        emit sslErrorsIgnored(list);
        return;
    }

    // Remembered so that setting ignoreSslErrors now approves exactly the
    // certificate the script was shown.
    m_sslReportHost = host;
    m_sslReportCertificate = certificate;
    qCDebug(velkitNetworkCategory) << Q_FUNC_INFO << list;
    emit sslErrors(list);
}
