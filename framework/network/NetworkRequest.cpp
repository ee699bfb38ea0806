/*
 * Runs one HTTP request at a time for QML, in the manner of XMLHttpRequest, with m_http doing the
 * transfer. Setters keep the settings and hand transfer options to m_http; send() sorts the body
 * by its type and leads to startTransfer(). The signals of m_http bring back headers, progress and
 * the end, from which onTransferFinished() makes the response, the error and the final readyState.
 * That state guards the whole: URL and method cannot change during a transfer, and sending needs
 * ReadyStateInitialized or ReadyStateComplete.
 */
#include "NetworkRequest.h"

#include "NetworkFormEncoder.h"
#include "NetworkRequestHeaders.h"
#include "NetworkUploadFile.h"
#include "base/BinaryData.h"
#include "base/JsonUtility.h"
#include "base/VelkitLogging.h"
#include "files/FileUtility.h"
#include "network/http/HttpHeaderRules.h"

#include <QJSValue>
#include <QJSValueIterator>
#include <QJsonArray>
#include <QJsonDocument>
#include <QQmlEngine>
#include <QRegularExpression>

#include <limits>

namespace {

const QString kContentType = QStringLiteral("Content-Type");

// Methods whose form goes into the URL's query instead of the body.
bool formInQuery(const QByteArray& method)
{
    // Compares upper-case names only, which holds because setMethod() stores the method in upper
    // case.
    return method == "GET" || method == "HEAD" || method == "DELETE" || method == "OPTIONS" || method == "TRACE";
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

// Qt's transfer errors name the URL, whose user info and query (a token) are
// not for the log.
QString withoutUrlSecrets(QString text)
{
    // Together the two patterns turn "://u:p@host/a?t=1" into "://host/a?...". Host and path stay
    // readable in the log.
    static const QRegularExpression userInfo(QStringLiteral("(://)[^\\s/@]*@"));
    static const QRegularExpression query(QStringLiteral("(://[^\\s?#]*)\\?[^\\s#]*"));
    text.replace(userInfo, QStringLiteral("\\1"));
    text.replace(query, QStringLiteral("\\1?..."));
    return text;
}

} // namespace

NetworkRequest::NetworkRequest(QObject* parent)
    : QObject(parent)
{
    connect(&m_http, &HttpTransfer::responseHeadersChanged, this, &NetworkRequest::onResponseHeadersChanged);
    connect(&m_http, &HttpTransfer::receivingStarted, this, [this] { setReadyState(ReadyStateProcessing); });
    // The text itself is not copied here: responseText() reads the body from m_http whenever it is
    // asked.
    connect(&m_http, &HttpTransfer::dataReceived, this, &NetworkRequest::responseTextChanged);
    connect(&m_http, &HttpTransfer::progressChanged, this, &NetworkRequest::setProgress);
    connect(&m_http, &HttpTransfer::sslErrors, this, &NetworkRequest::sslErrors);
    connect(&m_http, &HttpTransfer::sslErrorsIgnored, this, &NetworkRequest::sslErrorsIgnored);
    connect(&m_http, &HttpTransfer::sslFingerprintChanged, this, &NetworkRequest::sslFingerprintChanged);
    connect(&m_http, &HttpTransfer::finished, this, &NetworkRequest::onTransferFinished);
}

NetworkRequest::~NetworkRequest() = default;

NetworkRequestHeaders* NetworkRequest::headers()
{
    // Made on first use and owned by this object through its Qt parent.
    if (!m_headers)
        m_headers = new NetworkRequestHeaders(this);
    return m_headers;
}

// Guards url and method while a request is in flight. A refused change leaves the value alone and
// shows only as the error text "UNEXPECTED".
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
    // A new URL is what makes the object ready to send. Setting the same URL again returns earlier
    // and leaves readyState as it is, so a completed request stays complete and can be sent again.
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
    m_http.setFollowRedirects(follow);
    emit followRedirectsChanged();
}

void NetworkRequest::setIgnoreSslErrors(bool ignore)
{
    // Accepting TLS errors after they were reported approves the certificate
    // of that report, for its host only.
    if (ignore)
        m_http.approveReportedCertificate();
    // Tested only after the approval above, so setting true a second time still approves a
    // certificate reported since then.
    if (ignore == m_ignoreSslErrors)
        return;
    m_ignoreSslErrors = ignore;
    m_http.setIgnoreSslErrors(ignore);
    emit ignoreSslErrorsChanged();
}

void NetworkRequest::setMaxResponseSize(double bytes)
{
    // Also refuses NaN; larger than any body that fits in memory is no limit.
    if (!(bytes >= 0))
        return;
    // double(max) rounds up to 2^63, so any smaller value fits a qint64. Without the test, casting
    // a number such as 1e19 would be undefined. Fractions are dropped: 1536.9 becomes 1536.
    const qint64 limit
        = bytes >= double(std::numeric_limits<qint64>::max()) ? std::numeric_limits<qint64>::max() : qint64(bytes);
    if (limit == m_http.maxResponseSize())
        return;
    m_http.setMaxResponseSize(limit);
    emit maxResponseSizeChanged();
}

// Follows the rules of setMaxResponseSize(): negative values and NaN are ignored, huge ones are
// capped at the largest qint64.
void NetworkRequest::setMaxFileSize(double bytes)
{
    if (!(bytes >= 0))
        return;
    const qint64 limit
        = bytes >= double(std::numeric_limits<qint64>::max()) ? std::numeric_limits<qint64>::max() : qint64(bytes);
    if (limit == m_http.maxFileSize())
        return;
    m_http.setMaxFileSize(limit);
    emit maxFileSizeChanged();
}

void NetworkRequest::setIdleTimeout(int milliseconds)
{
    // Negative times are ignored without an error; 0 is passed on like any other value.
    if (milliseconds < 0 || milliseconds == m_http.idleTimeout())
        return;
    m_http.setIdleTimeout(milliseconds);
    emit idleTimeoutChanged();
}

void NetworkRequest::setDeadline(int milliseconds)
{
    if (milliseconds < 0 || milliseconds == m_http.deadline())
        return;
    m_http.setDeadline(milliseconds);
    emit deadlineChanged();
}

void NetworkRequest::setOwnConnection(bool own)
{
    if (own == m_http.ownConnection())
        return;
    m_http.setOwnConnection(own);
    emit ownConnectionChanged();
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
    if (m_http.writesFile()) {
        qCWarning(velkitNetworkCategory) << Q_FUNC_INFO << "Error: responsePath cannot be set when file is open";
        setErrorText(QStringLiteral("Error: responsePath cannot be set when file is open"));
        return;
    }
    // Stored before downloadPath() is called, since that resolves m_responsePath. An empty path is
    // handed on as empty and not resolved.
    m_responsePath = path;
    m_http.setResponseFilePath(m_responsePath.isEmpty() ? QString() : downloadPath());
    emit responsePathChanged();
}

// Decodes the whole body anew on each call, so a caller that needs the text repeatedly does better
// to keep it.
QString NetworkRequest::responseText() const
{
    // With an explicit length: a body may hold zero bytes.
    const QByteArray& body = m_http.body();
    return QString::fromUtf8(body.constData(), body.size());
}

// Hands over user, password and realm together, so after each single change m_http holds the
// current set of all three, whatever order they are set in.
void NetworkRequest::credentialsChanged()
{
    m_http.setCredentials({ m_user, m_password, m_realm });
}

void NetworkRequest::setUser(const QString& user)
{
    if (user == m_user)
        return;
    m_user = user;
    credentialsChanged();
    emit userChanged();
}

void NetworkRequest::setPassword(const QString& password)
{
    if (password == m_password)
        return;
    m_password = password;
    credentialsChanged();
    emit passwordChanged();
}

void NetworkRequest::setRealm(const QString& realm)
{
    if (realm == m_realm)
        return;
    m_realm = realm;
    credentialsChanged();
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
    // Only the logged copy is shortened; m_errorText keeps the full text.
    qCDebug(velkitNetworkCategory) << Q_FUNC_INFO << withoutUrlSecrets(text);
    m_errorText = text;
    emit errorTextChanged();
}

void NetworkRequest::setProgress(double progress)
{
    // qFuzzyCompare() does not work against zero, and progress starts at 0, so both sides are
    // shifted by 1.
    if (qFuzzyCompare(1.0 + progress, 1.0 + m_progress))
        return;
    m_progress = progress;
    emit progressChanged();
}

void NetworkRequest::open(const QString& method, const QUrl& url, bool async)
{
    if (!changeAllowed())
        return;
    // Both setters keep their own checks, and the URL comes last because it is what moves
    // readyState to ReadyStateInitialized.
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

void NetworkRequest::classBegin()
{
    // There is no engine when the object is made from C++, and then no manager is taken here.
    if (QQmlEngine* engine = qmlEngine(this))
        setNetworkAccessManager(engine->networkAccessManager());
    // The headers object is made with new and not by the QML engine, so the parser's two calls are
    // passed on to it by hand.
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

// Sorts the body by type: nothing, text and bytes go out as they are, maps as forms, lists as
// JSON. A number or a boolean matches none of these and ends in endUnsent().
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
        // Undefined becomes an invalid variant and null a nullptr variant; both send an empty body
        // below.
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
        // A Content-Type set by the caller wins over the JSON default.
        if (!HttpHeaderRules::contains(headers, kContentType))
            headers.insert(kContentType, QStringLiteral("application/json"));
        send(m_method, m_url, QJsonDocument(QJsonArray::fromVariantList(value.toList())).toJson(QJsonDocument::Compact),
            headers);
    } else {
        // Ends like any failed transfer, so a caller waiting for readyState
        // 4 is not left waiting.
        endUnsent(QStringLiteral("Cannot send a body of type %1").arg(QString::fromLatin1(value.typeName())));
    }
}

// Ends a request that never went out with the same signals as one that failed on the way. It needs
// a state that allows sending, so it must run before readyState leaves that state.
void NetworkRequest::endUnsent(const QString& text)
{
    if (!sendAllowed())
        return;
    m_http.reset();
    // Clears the old error, so code and text are set after it. It also passes through
    // ReadyStateSending, without which a request already complete would announce no new
    // ReadyStateComplete.
    resetForSend();
    setErrorCode(-1);
    setErrorText(text);
    emit error();
    setReadyState(ReadyStateComplete);
}

void NetworkRequest::sendForm(const QVariantMap& values, const QVariantMap& headers)
{
    // Texts with the upload prefix become file parts first, as a single file part decides for
    // multipart.
    const QVariantMap form = NetworkFormEncoder::withPrefixedFileParts(values, m_uploadPrefix);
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

    // Works on a copy, so m_url does not collect the form from one send to the next. The query
    // "a=1" and the form {"b": "x y"} give "a=1&b=x%20y".
    QUrl target = m_url;
    if (!encoded.isEmpty()) {
        const QString query = target.query(QUrl::FullyEncoded);
        target.setQuery(
            query.isEmpty() ? QString::fromLatin1(encoded) : query + QLatin1Char('&') + QString::fromLatin1(encoded));
    }
    send(m_method, target, QByteArray(), headers);
}

// Stricter than changeAllowed(): besides a running request, it also refuses an object whose URL
// was never set.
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
    HttpTransfer::Request request;
    request.method = method.toUpper().toUtf8();
    request.url = url;
    request.body = body;
    request.headers = headers;
    startTransfer(request);
}

void NetworkRequest::sendFormData(const QVariantMap& form, const QVariantMap& headers)
{
    if (!sendAllowed())
        return;

    HttpTransfer::Request request;
    request.form = form;
    request.boundary = NetworkFormEncoder::boundaryFor(form);
    request.headers = headers;
    // A Content-Type given by the caller cannot name the boundary just drawn, and without it the
    // server could not split the body.
    HttpHeaderRules::remove(request.headers, kContentType);
    request.headers.insert(
        kContentType, QStringLiteral("multipart/form-data; boundary=%1").arg(QString::fromLatin1(request.boundary)));
    // GET and HEAD carry no body: the form is posted.
    request.method = m_method.toUtf8();
    if (request.method == "GET" || request.method == "HEAD")
        request.method = "POST";
    request.url = m_url;
    startTransfer(request);
}

void NetworkRequest::startTransfer(const HttpTransfer::Request& request)
{
    QString error;
    // Started before the reset: endUnsent() checks sendAllowed(), which would refuse once
    // readyState is ReadyStateSending, and the real error would be lost behind "UNEXPECTED".
    if (!m_http.start(request, &error)) {
        endUnsent(error);
        return;
    }
    resetForSend();
}

// Clears what the previous request left. readyState changes last, so a handler of
// ReadyStateSending finds no old status, response or error.
void NetworkRequest::resetForSend()
{
    m_responseHeaders.clear();
    m_status = 0;
    m_statusText.clear();
    emit responseHeadersChanged();
    emit progressChanged();
    setProgress(0);
    m_response = QVariant();
    emit responseChanged();
    emit responseTextChanged();
    setErrorCode(0);
    setErrorText(QString());
    setReadyState(ReadyStateSending);
}

void NetworkRequest::abort()
{
    // Changes nothing in this object directly; readyState moves to ReadyStateComplete only through
    // the finished signal.
    m_http.abort();
}

void NetworkRequest::onResponseHeadersChanged()
{
    m_status = m_http.status();
    m_statusText = m_http.statusText();
    m_responseHeaders = m_http.responseHeaders();
    emit responseHeadersChanged();
}

void NetworkRequest::onTransferFinished(int code, const QString& text)
{
    m_status = m_http.status();
    setErrorCode(code);
    setErrorText(code != 0 ? text : QString());
    if (!m_http.wroteFile()) {
        // A transfer not ended by a reply gives an invalid response. After a download to a file
        // the response stays as resetForSend() left it, empty.
        m_response = m_http.endedByReply() ? decodedResponse() : QVariant();
        emit responseChanged();
    }
    if (code != 0)
        emit error();
    // Comes last, after the error signal, so a handler waiting for completion can read status,
    // error and response at once.
    setReadyState(ReadyStateComplete);
}

QVariant NetworkRequest::decodedResponse() const
{
    const QString type = m_responseType.toLower();
    // The flag tells whether "null" occurs anywhere in the body in any case, inside strings too:
    // {"a":"Nullable"} sets it.
    if (type == QLatin1String("json"))
        return JsonUtility::toVariant(m_http.body(), m_http.body().toLower().contains("null"));
    if (type == QLatin1String("base64"))
        return QString::fromLatin1(m_http.body().toBase64());
    if (type.isEmpty() || type == QLatin1String("text"))
        return responseText();
    // An unknown responseType gives an invalid response, while responseText still offers the body.
    return QVariant();
}
