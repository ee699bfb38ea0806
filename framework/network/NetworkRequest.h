#pragma once

#include "network/http/HttpRedirectPolicy.h"
#include "network/http/HttpTransfer.h"

#include <QByteArray>
#include <QObject>
#include <QQmlParserStatus>
#include <QUrl>
#include <QVariant>
#include <QVariantMap>

class NetworkRequestHeaders;
class QNetworkAccessManager;

// The framework's asynchronous HTTP request for QML, shaped like the
// browser's XMLHttpRequest: set url, method, headers and responseType, call
// send() with an optional body and follow readyState, progress and status
// until the request is done (readyState 4). The result is in response,
// responseText and responseHeaders, or in the file responsePath names.
//
// A script object or map body goes out as a URL-encoded form, or as a
// multipart form when one of its values is a file part: made by filePart(),
// or a text beginning with uploadPrefix followed by the file's path and
// options (NetworkUploadFile::fromPathWithOptions). uploadPrefix is empty
// unless the caller sets it (to "@", say), so by default no text value (a
// password beginning with "@") is ever read as a file path.
//
// The transfer itself is an HttpTransfer (redirects, header rules,
// credentials, TLS approvals, the response in memory or in a file); this
// class keeps what QML sees. maxResponseSize caps the bytes of a body kept in
// memory (256 MiB by default; an error body of a download too): past it the
// request ends with error code -1; maxFileSize (0, no limit, by default) does
// the same for a body written to responsePath. idleTimeout (60000 ms by default; 0 for
// none) ends a request that sends or receives nothing for that long with the
// timeout error; it applies from the next send(). deadline (300000 ms by
// default; 0 for none) ends a request that is not over by then with the
// timeout error too, so a peer that trickles a byte now and then cannot hold
// it for ever; a download to a file or a multipart upload is measured by its
// progress instead (each 64 KiB moved starts the deadline anew). With
// ownConnection (false by default) the request goes over a connection of its
// own, which is reset when the request is given up on (a timeout, abort()),
// so nothing of it can reach the server later, as a retransmission once a
// dead link comes back; where that connection could not behave as the
// manager would (credentials, a proxy that asks for them), the manager sends
// it. Transfers run on the QML engine's network access manager and report on
// its thread.
class NetworkRequest : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)

    Q_PROPERTY(QUrl url READ url WRITE setUrl NOTIFY urlChanged)
    Q_PROPERTY(QString method READ method WRITE setMethod NOTIFY methodChanged)
    Q_PROPERTY(NetworkRequestHeaders* headers READ headers CONSTANT)
    Q_PROPERTY(bool followRedirects READ followRedirects WRITE setFollowRedirects NOTIFY followRedirectsChanged)
    Q_PROPERTY(bool ignoreSslErrors READ ignoreSslErrors WRITE setIgnoreSslErrors NOTIFY ignoreSslErrorsChanged)
    // SHA-256 fingerprint (lower-case hex) of the certificate the server
    // presented with TLS errors on the last send; "" when it had none.
    Q_PROPERTY(QString sslFingerprint READ sslFingerprint NOTIFY sslFingerprintChanged)
    Q_PROPERTY(double maxResponseSize READ maxResponseSize WRITE setMaxResponseSize NOTIFY maxResponseSizeChanged)
    Q_PROPERTY(double maxFileSize READ maxFileSize WRITE setMaxFileSize NOTIFY maxFileSizeChanged)
    Q_PROPERTY(int idleTimeout READ idleTimeout WRITE setIdleTimeout NOTIFY idleTimeoutChanged)
    Q_PROPERTY(int deadline READ deadline WRITE setDeadline NOTIFY deadlineChanged)
    Q_PROPERTY(bool ownConnection READ ownConnection WRITE setOwnConnection NOTIFY ownConnectionChanged)
    Q_PROPERTY(QString uploadPrefix READ uploadPrefix WRITE setUploadPrefix NOTIFY uploadPrefixChanged)
    Q_PROPERTY(ReadyState readyState READ readyState WRITE setReadyState NOTIFY readyStateChanged)
    Q_PROPERTY(int status READ status NOTIFY readyStateChanged)
    Q_PROPERTY(QString statusText READ statusText NOTIFY readyStateChanged)
    Q_PROPERTY(int errorCode READ errorCode NOTIFY errorCodeChanged)
    Q_PROPERTY(QString errorText READ errorText NOTIFY errorTextChanged)
    Q_PROPERTY(QVariant requestBody READ requestBody NOTIFY requestBodyChanged)
    Q_PROPERTY(QString responseType READ responseType WRITE setResponseType NOTIFY responseTypeChanged)
    Q_PROPERTY(QVariantMap responseHeaders READ responseHeaders NOTIFY responseHeadersChanged)
    Q_PROPERTY(QString responsePath READ responsePath WRITE setResponsePath NOTIFY responsePathChanged)
    Q_PROPERTY(QString responseText READ responseText NOTIFY responseTextChanged)
    Q_PROPERTY(QVariant response READ response NOTIFY responseChanged)
    Q_PROPERTY(double progress READ progress NOTIFY progressChanged)
    Q_PROPERTY(QString user READ user WRITE setUser NOTIFY userChanged)
    Q_PROPERTY(QString password READ password WRITE setPassword NOTIFY passwordChanged)
    Q_PROPERTY(QString realm READ realm WRITE setRealm NOTIFY realmChanged)

public:
    enum ReadyState {
        ReadyStateUninitialized = 0,
        UNSENT = 0,
        ReadyStateInitialized = 1,
        OPENED = 1,
        ReadyStateSending = 2,
        HEADERS_RECEIVED = 2,
        ReadyStateProcessing = 3,
        LOADING = 3,
        ReadyStateComplete = 4,
        DONE = 4
    };
    Q_ENUM(ReadyState)

    enum StatusCode {
        StatusCodeContinue = 100,
        StatusCodeSwitchingProtocols = 101,
        StatusCodeOK = 200,
        StatusCodeCreated = 201,
        StatusCodeAccepted = 202,
        StatusCodeNonAuthoritativeInformation = 203,
        StatusCodeNoContent = 204,
        StatusCodeResetContent = 205,
        StatusCodePartialContent = 206,
        StatusCodeMultipleChoices = 300,
        StatusCodeMovedPermanently = 301,
        StatusCodeFound = 302,
        StatusCodeSeeOther = 303,
        StatusCodeNotModified = 304,
        StatusCodeUseProxy = 305,
        StatusCodeTemporaryRedirect = 307,
        StatusCodeBadRequest = 400,
        StatusCodeUnauthorized = 401,
        StatusCodePaymentRequired = 402,
        StatusCodeForbidden = 403,
        StatusCodeNotFound = 404,
        StatusCodeMethodNotAllowed = 405,
        StatusCodeNotAcceptable = 406,
        StatusCodeProxyAuthenticationRequired = 407,
        StatusCodeRequestTimeout = 408,
        StatusCodeConflict = 409,
        StatusCodeGone = 410,
        StatusCodeLengthRequired = 411,
        StatusCodePreconditionFailed = 412,
        StatusCodeRequestEntityTooLarge = 413,
        StatusCodeRequestURITooLong = 414,
        StatusCodeUnsupportedMediaType = 415,
        StatusCodeRequestedRangeNotSuitable = 416,
        StatusCodeExpectationFailed = 417,
        StatusCodeInternalServerError = 500,
        StatusCodeNotImplemented = 501,
        StatusCodeBadGateway = 502,
        StatusCodeServiceUnavailable = 503,
        StatusCodeGatewayTimeout = 504,
        StatusCodeHTTPVersionNotSupported = 505
    };
    Q_ENUM(StatusCode)

    // Redirects followed in a row before the request fails.
    static constexpr int kMaxRedirects = HttpRedirectPolicy::kMaxRedirects;

    explicit NetworkRequest(QObject* parent = nullptr);
    ~NetworkRequest() override;

    QUrl url() const { return m_url; }
    void setUrl(const QUrl& url);
    QString method() const { return m_method; }
    void setMethod(const QString& method);
    NetworkRequestHeaders* headers();
    bool followRedirects() const { return m_followRedirects; }
    void setFollowRedirects(bool follow);
    bool ignoreSslErrors() const { return m_ignoreSslErrors; }
    QString sslFingerprint() const { return m_http.sslFingerprint(); }
    void setIgnoreSslErrors(bool ignore);
    // A number of bytes, as QML numbers are doubles (QML cannot assign a
    // 64-bit integer property).
    double maxResponseSize() const { return double(m_http.maxResponseSize()); }
    void setMaxResponseSize(double bytes);
    double maxFileSize() const { return double(m_http.maxFileSize()); }
    void setMaxFileSize(double bytes);
    int idleTimeout() const { return m_http.idleTimeout(); }
    void setIdleTimeout(int milliseconds);
    int deadline() const { return m_http.deadline(); }
    void setDeadline(int milliseconds);
    bool ownConnection() const { return m_http.ownConnection(); }
    void setOwnConnection(bool own);
    QString uploadPrefix() const { return m_uploadPrefix; }
    void setUploadPrefix(const QString& prefix);
    ReadyState readyState() const { return m_readyState; }
    void setReadyState(ReadyState state);
    int status() const { return m_status; }
    QString statusText() const { return m_statusText; }
    int errorCode() const { return m_errorCode; }
    QString errorText() const { return m_errorText; }
    QVariant requestBody() const { return m_requestBody; }
    QString responseType() const { return m_responseType; }
    void setResponseType(const QString& type);
    QVariantMap responseHeaders() const { return m_responseHeaders; }
    QString responsePath() const { return m_responsePath; }
    void setResponsePath(const QString& path);
    QString responseText() const;
    QVariant response() const { return m_response; }
    double progress() const { return m_progress; }
    QString user() const { return m_user; }
    void setUser(const QString& user);
    QString password() const { return m_password; }
    void setPassword(const QString& password);
    QString realm() const { return m_realm; }
    void setRealm(const QString& realm);

    Q_INVOKABLE void open(const QString& method, const QUrl& url, bool async = true);
    // null (or nothing): no body; text: its UTF-8 bytes; a byte array or
    // binary data: its bytes; a script object or a map: a form; a script
    // array: its JSON text. Any other body ends the request at once with
    // error code -1.
    Q_INVOKABLE void send(const QVariant& body = QVariant());
    // Cancels the transfer in flight: it ends with the operation-cancelled
    // error, response stays null and no download file is written.
    Q_INVOKABLE void abort();
    // A form value that uploads the file at path as a multipart file part.
    // options: "filename" and "type" (the part's file name and content type,
    // by default the path's file name and the type of its suffix), "offset"
    // and "size" (a byte range; by default the whole file).
    Q_INVOKABLE QVariant filePart(const QString& path, const QVariantMap& options = QVariantMap()) const;

    // Attaches to a manager's signals (the QML engine's for requests made in
    // QML); requests made elsewhere use a shared manager unless given one.
    void setNetworkAccessManager(QNetworkAccessManager* manager) { m_http.setNetworkAccessManager(manager); }
    QNetworkAccessManager* networkAccessManager() const { return m_http.networkAccessManager(); }

    void classBegin() override;
    void componentComplete() override;

    // The core send: refused unless readyState is 1 or 4.
    void send(const QString& method, const QUrl& url, const QByteArray& body, const QVariantMap& headers);
    void sendFormData(const QVariantMap& form, const QVariantMap& headers);

    void setErrorCode(int code);
    void setErrorText(const QString& text);

signals:
    void urlChanged();
    void methodChanged();
    void followRedirectsChanged();
    void ignoreSslErrorsChanged();
    void maxResponseSizeChanged();
    void maxFileSizeChanged();
    void idleTimeoutChanged();
    void deadlineChanged();
    void ownConnectionChanged();
    void uploadPrefixChanged();
    void readyStateChanged();
    void errorCodeChanged();
    void errorTextChanged();
    void requestBodyChanged();
    void responseTypeChanged();
    void responseHeadersChanged();
    void responsePathChanged();
    void responseTextChanged();
    void responseChanged();
    void progressChanged();
    void userChanged();
    void passwordChanged();
    void realmChanged();
    void error();
    void sslErrors(const QVariantList& errors);
    void sslErrorsIgnored(const QVariantList& errors);
    void sslFingerprintChanged();

private:
    bool changeAllowed();
    bool sendAllowed();
    void endUnsent(const QString& text);
    void sendForm(const QVariantMap& form, const QVariantMap& headers);
    void startTransfer(const HttpTransfer::Request& request);
    void resetForSend();
    void onResponseHeadersChanged();
    void onTransferFinished(int code, const QString& text);
    QVariant decodedResponse() const;
    void setProgress(double progress);
    QVariantMap headerValues();
    void credentialsChanged();
    QString downloadPath() const;

    HttpTransfer m_http;
    QUrl m_url;
    QString m_method = QStringLiteral("GET");
    NetworkRequestHeaders* m_headers = nullptr;
    bool m_followRedirects = true;
    bool m_ignoreSslErrors = false;
    QString m_uploadPrefix;
    ReadyState m_readyState = ReadyStateUninitialized;
    int m_status = 0;
    QString m_statusText;
    int m_errorCode = 0;
    QString m_errorText;
    QVariant m_requestBody;
    QString m_responseType;
    QVariantMap m_responseHeaders;
    QString m_responsePath;
    QVariant m_response;
    double m_progress = 0;
    QString m_user;
    QString m_password;
    QString m_realm;
    bool m_async = true;
};
