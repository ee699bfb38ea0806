#pragma once

#include "HttpProxyTunnel.h"
#include "HttpResponseParser.h"

#include <QByteArray>
#include <QList>
#include <QNetworkProxy>
#include <QObject>
#include <QPointer>
#include <QSslError>
#include <QUrl>

class QIODevice;
class QNetworkCookieJar;
class QSslSocket;

// One HTTP/1.1 request with a large body, sent over a connection of its own
// in this thread: the body is read from its device in large blocks and
// written as the socket drains, so memory stays flat and no byte crosses a
// thread. The network access manager's HTTP stack hands an upload device
// over in small pieces, one cross-thread round trip each, which makes large
// uploads many times slower than the link.
//
// The caller picks it only where it behaves as the manager would: a direct
// connection or one through an HTTP proxy that asks for no credentials, and
// no credentials to offer. Through the proxy an http request names its
// absolute address; an https one goes through a CONNECT tunnel. TLS is the
// socket's, with the default configuration; cookies come from and go to the
// given jar. The reply's body arrives through bodyReceived; the connection is
// closed after one exchange. A connection given up before its exchange is
// over is reset, not closed: the system would otherwise go on delivering the
// bytes it still holds, and a server that becomes reachable again would get a
// request its sender had given up on.
class HttpStreamingUpload : public QObject
{
    Q_OBJECT

public:
    using RawHeaders = HttpResponseParser::RawHeaders;

    // Bytes read from the body device per block, and written ahead of the
    // socket at most.
    static constexpr qint64 kBlockSize = 256 * 1024;
    static constexpr qint64 kWriteAhead = 1024 * 1024;

    explicit HttpStreamingUpload(QObject* parent = nullptr);
    ~HttpStreamingUpload() override;

    // Connects, directly or through an HttpProxy, and sends; headers exclude
    // Host, Content-Length and Connection, which this sets. The body device
    // must stay open until finished, or until the upload is deleted.
    void start(const QByteArray& method, const QUrl& url, const RawHeaders& headers, QIODevice* body, qint64 bodySize,
        QNetworkCookieJar* cookies, const QNetworkProxy& proxy = QNetworkProxy(QNetworkProxy::NoProxy));
    // Resets the connection at once (unless its exchange is over); no signal
    // follows.
    void abort();

    // From SSL errors on: accept them for this connection.
    void ignoreSslErrors(const QList<QSslError>& errors);
    QSslSocket* socket() const { return m_socket; }

    QUrl url() const { return m_url; }
    const HttpResponseParser& response() const { return m_parser; }

    // The QNetworkReply::NetworkError a network access manager gives a reply
    // with this status (0 below 400).
    static int errorCodeForStatus(int status);
    // And the error text it gives with it.
    static QString errorTextForStatus(int status, const QUrl& url, const QByteArray& reasonPhrase);

signals:
    // Bytes moved, either way.
    void progressed();
    void sslErrors(const QList<QSslError>& errors);
    // The status line and the headers of the final response are in.
    void headersReceived();
    void bodyReceived(const QByteArray& bytes);
    // code 0: the response arrived whole (whatever its status); otherwise a
    // QNetworkReply::NetworkError, or -1 for a local failure.
    void finished(int code, const QString& text);

private slots:
    void onSocketConnected();
    void onConnected();
    void onBytesWritten();
    void onReadyRead();
    void onDisconnected();
    void onSocketError();

private:
    bool viaProxy() const { return m_proxy.type() == QNetworkProxy::HttpProxy; }
    bool isSecure() const;
    void readTunnelReply();
    bool isOpeningTunnel() const;
    static QByteArray acceptLanguage();
    QByteArray requestHead(const QByteArray& method, const RawHeaders& headers, qint64 bodySize) const;
    void writeBody();
    void storeCookies();
    void resetConnection();
    void finish(int code, const QString& text);

    QSslSocket* m_socket = nullptr;
    QUrl m_url;
    QNetworkProxy m_proxy;
    HttpProxyTunnel m_tunnel;
    QPointer<QIODevice> m_body;
    QPointer<QNetworkCookieJar> m_cookies;
    QByteArray m_head;
    QByteArray m_block;
    qint64 m_bodySize = 0;
    qint64 m_sent = 0;
    HttpResponseParser m_parser;
    bool m_headSent = false;
    bool m_writing = false;
    bool m_headersSignalled = false;
    bool m_done = false;
};
