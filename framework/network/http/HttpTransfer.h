#pragma once

#include "HttpCredentials.h"
#include "HttpFormBody.h"
#include "HttpReplyReader.h"
#include "HttpTransferClock.h"
#include "SslErrorGate.h"

#include <QBuffer>
#include <QByteArray>
#include <QList>
#include <QNetworkAccessManager>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QSslError>
#include <QUrl>
#include <QVariantList>
#include <QVariantMap>

class HttpStreamingUpload;
class NetworkFormData;
class QAuthenticator;
class QNetworkProxy;
class QNetworkReply;

// One HTTP exchange at a time over a network access manager, without QML:
// sends a request (a byte body or a multipart form streamed from its parts),
// follows redirects by HttpRedirectPolicy, answers authentication challenges
// by HttpCredentials, accepts TLS errors as SslErrorGate decides, and keeps
// the reply's body in memory (up to a limit) or writes a successful one to a
// file. A transfer that sees no progress (no byte sent or received) for the
// idle timeout fails with TimeoutError, and so does one that is not over by
// its deadline (HttpTransferClock); a transfer that moves a file (a download
// written to a file, a multipart upload) is measured by its progress instead.
//
// A multipart body (HttpFormBody) that HttpStreamingPolicy picks goes
// through HttpStreamingUpload, and so does any body of a transfer that asks
// for a connection of its own (setOwnConnection), where the policy allows
// it: giving such a transfer up resets its connection, so no byte of it
// reaches the server afterwards. Everything else goes through the manager
// (HttpManagerRequest), whose connections are shared and closed gracefully.
// Either way HttpReplyReader reads the final reply.
//
// Signals, in the order a transfer emits them: progressChanged for the upload,
// then at the first byte of the final reply responseHeadersChanged and
// receivingStarted, then dataReceived and progressChanged for each chunk,
// and finished once, after which status, headers and body stay readable.
class HttpTransfer : public QObject
{
    Q_OBJECT

public:
    // What a transfer sends; redirects change it.
    struct Request
    {
        QByteArray method;
        QUrl url;
        QByteArray body;
        QVariantMap form; // a multipart form; when set, body is not used
        QByteArray boundary;
        QVariantMap headers;
    };

    explicit HttpTransfer(QObject* parent = nullptr);
    ~HttpTransfer() override;

    // Attaches to a manager's signals; without one the transfer uses a
    // manager shared by the process.
    void setNetworkAccessManager(QNetworkAccessManager* manager);
    QNetworkAccessManager* networkAccessManager() const { return m_manager; }

    void setFollowRedirects(bool follow) { m_followRedirects = follow; }
    void setIgnoreSslErrors(bool ignore) { m_sslGate.setIgnoreErrors(ignore); }
    void setCredentials(const HttpCredentials& credentials);
    // A successful reply is written to this file (none: kept in memory).
    void setResponseFilePath(const QString& path) { m_reader.setFilePath(path); }
    // Bytes of a body kept in memory at most (a reply without a file, and an
    // error reply of a download); past it the transfer fails.
    void setMaxResponseSize(qint64 bytes) { m_reader.setMemoryLimit(bytes); }
    qint64 maxResponseSize() const { return m_reader.memoryLimit(); }
    // Bytes of a body written to the file at most (0: no limit); past it the
    // transfer fails and the file is not written.
    void setMaxFileSize(qint64 bytes) { m_reader.setFileLimit(bytes); }
    qint64 maxFileSize() const { return m_reader.fileLimit(); }
    // Milliseconds without progress before the transfer fails; 0: no limit.
    // Applies from the next transfer on.
    void setIdleTimeout(int milliseconds) { m_clock.setIdleTimeout(milliseconds); }
    int idleTimeout() const { return m_clock.idleTimeout(); }
    // Milliseconds the whole transfer, redirects included, may take; 0: no
    // limit. Applies from the next transfer on.
    void setDeadline(int milliseconds) { m_clock.setDeadline(milliseconds); }
    int deadline() const { return m_clock.deadline(); }
    // Sends over a connection of the transfer's own where the streaming
    // policy allows it, whatever the body. Applies from the next transfer on.
    void setOwnConnection(bool own) { m_ownConnection = own; }
    bool ownConnection() const { return m_ownConnection; }
    // Approves, for its host only, the certificate of the last TLS error
    // report, so the next transfer to that host accepts it.
    void approveReportedCertificate() { m_sslGate.approveReportedCertificate(); }
    // SHA-256 fingerprint of the certificate the server presented with TLS
    // errors in the current transfer, reported or accepted as approved; ""
    // when its handshakes had none.
    QString sslFingerprint() const { return m_sslGate.fingerprint(); }

    // Starts sending; a transfer in flight is dropped. False, with the
    // error text, when the method is not a token of letters or a file of the
    // form cannot be opened.
    bool start(const Request& request, QString* error);
    // Drops the transfer in flight and forgets the last reply.
    void reset();
    // Cancels the transfer in flight: it finishes with the operation-cancelled
    // error and writes no file.
    void abort();

    bool isRunning() const { return m_reply != nullptr || m_upload != nullptr; }
    int status() const { return m_reader.status(); }
    QString statusText() const { return m_reader.statusText(); }
    QVariantMap responseHeaders() const { return m_reader.headers(); }
    const QByteArray& body() const { return m_reader.body(); }
    bool writesFile() const { return m_reader.writesFile(); }
    // Whether the finished transfer's body was written to the file.
    bool wroteFile() const { return m_reader.wroteFile(); }
    // Whether the finished transfer ended by the server's reply, not by
    // a cancellation or a local failure.
    bool endedByReply() const { return !m_aborted && m_failureCode == 0; }
    QByteArray method() const { return m_request.method; }

signals:
    void responseHeadersChanged();
    void receivingStarted();
    void dataReceived();
    void progressChanged(double progress);
    void sslErrors(const QVariantList& errors);
    void sslErrorsIgnored(const QVariantList& errors);
    void sslFingerprintChanged();
    void finished(int code, const QString& text);

private slots:
    void onAuthenticationRequired(QNetworkReply* reply, QAuthenticator* authenticator);
    void onProxyAuthenticationRequired(const QNetworkProxy& proxy, QAuthenticator* authenticator);
    void onSslErrors(QNetworkReply* reply, const QList<QSslError>& errors);
    void onFinished(QNetworkReply* reply);
    void onReadyRead();
    void onFormBodyProgress(double progress, qint64 sentBytes);
    void noteProgress();
    void onIdleTimeout();
    void onDeadline();
    void onUploadSslErrors(const QList<QSslError>& errors);
    void onUploadHeaders();
    void onUploadBody(const QByteArray& bytes);
    void onUploadFinished(int code, QString text);

private:
    void dropReply();
    void issueTransfer();
    QList<QPair<QByteArray, QByteArray>> requestHeaders() const;
    void startStreamingUpload(const QNetworkProxy& proxy);
    void dropUpload();
    bool followRedirect(int status, const QUrl& url, const QUrl& location);
    NetworkFormData* renewFormData();
    bool resendThroughManager();
    void complete(int code, QString text);
    void fail(int code, const QString& text);
    void scheduleReplyAbort();

    QPointer<QNetworkAccessManager> m_manager;
    bool m_followRedirects = true;
    HttpCredentials m_credentials;
    HttpTransferClock m_clock;
    SslErrorGate m_sslGate;

    Request m_request;
    QString m_originHost;
    QUrl m_origin;
    int m_redirects = 0;
    QNetworkReply* m_reply = nullptr;
    HttpStreamingUpload* m_upload = nullptr;
    bool m_proxyChallenged = false; // the proxy asked for credentials to open the streamed upload's tunnel
    bool m_ownConnection = false;
    HttpFormBody m_formBody;
    QBuffer m_bodyDevice; // a byte body sent over a connection of the transfer's own
    HttpReplyReader m_reader;
    bool m_receiving = false;
    bool m_aborted = false;
    bool m_credentialsOffered = false;
    int m_failureCode = 0;
    QString m_failureText;
};
