/*
 * Sends one HTTP/1.1 request over a socket and parses the reply, driven by the socket's signals.
 * start() builds the request head and connects; once the connection, with its tunnel and TLS
 * handshake where needed, is ready, onConnected() writes the head, and writeBody() tops the socket
 * up as it drains. Incoming bytes go to the tunnel while that is being opened, and to the response
 * parser afterwards. The exchange ends in finish() or abort(), which set m_done; handlers test it
 * on entry and again after calls that may have ended the exchange. Nothing sets the state back, so
 * an object serves a single start().
 */
#include "HttpStreamingUpload.h"

#include <QIODevice>
#include <QLocale>
#include <QNetworkCookie>
#include <QNetworkCookieJar>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QScopedValueRollback>
#include <QSslSocket>

#if defined(Q_OS_WIN)
#include <winsock2.h>
#else
#include <sys/socket.h>
#endif

namespace {

bool isHeader(const QByteArray& name, const char* wanted)
{
    return name.compare(wanted, Qt::CaseInsensitive) == 0;
}

// Covers failures outside the opening of a tunnel; HttpProxyTunnel has its own codes and texts for
// those.
int errorCodeForSocket(QAbstractSocket::SocketError error)
{
    switch (error) {
    case QAbstractSocket::ConnectionRefusedError:
        return QNetworkReply::ConnectionRefusedError;
    case QAbstractSocket::RemoteHostClosedError:
        return QNetworkReply::RemoteHostClosedError;
    case QAbstractSocket::HostNotFoundError:
        return QNetworkReply::HostNotFoundError;
    case QAbstractSocket::SocketTimeoutError:
        return QNetworkReply::TimeoutError;
    case QAbstractSocket::SslHandshakeFailedError:
        return QNetworkReply::SslHandshakeFailedError;
    case QAbstractSocket::SslInternalError:
        return QNetworkReply::SslHandshakeFailedError;
    default:
        return QNetworkReply::UnknownNetworkError;
    }
}

} // namespace

HttpStreamingUpload::HttpStreamingUpload(QObject* parent)
    : QObject(parent)
    , m_socket(new QSslSocket(this))
{
    // A proxy is spoken to by this class, not by the socket.
    m_socket->setProxy(QNetworkProxy::NoProxy);
    connect(m_socket, &QSslSocket::connected, this, &HttpStreamingUpload::onSocketConnected);
    connect(m_socket, &QSslSocket::encrypted, this, &HttpStreamingUpload::onConnected);
    // Over TLS, bytesWritten counts plain bytes and encryptedBytesWritten those that reach the
    // network. Either one means the socket has drained a little, so both lead to writeBody().
    connect(m_socket, &QSslSocket::bytesWritten, this, &HttpStreamingUpload::onBytesWritten);
    connect(m_socket, &QSslSocket::encryptedBytesWritten, this, &HttpStreamingUpload::onBytesWritten);
    connect(m_socket, &QSslSocket::readyRead, this, &HttpStreamingUpload::onReadyRead);
    connect(m_socket, &QSslSocket::disconnected, this, &HttpStreamingUpload::onDisconnected);
    connect(m_socket, &QAbstractSocket::errorOccurred, this, &HttpStreamingUpload::onSocketError);
    // Passed on directly, so a receiver can still call ignoreSslErrors() from inside the signal,
    // before the handshake is given up.
    connect(m_socket, QOverload<const QList<QSslError>&>::of(&QSslSocket::sslErrors), this,
        &HttpStreamingUpload::sslErrors);
}

HttpStreamingUpload::~HttpStreamingUpload()
{
    abort();
}

void HttpStreamingUpload::start(const QByteArray& method, const QUrl& url, const RawHeaders& headers, QIODevice* body,
    qint64 bodySize, QNetworkCookieJar* cookies, const QNetworkProxy& proxy)
{
    m_url = url;
    m_proxy = proxy;
    m_body = body;
    m_bodySize = bodySize;
    m_cookies = cookies;
    // requestHead() reads m_url and m_proxy to pick the form of the request target, so both are
    // set before this call.
    m_head = requestHead(method, headers, bodySize);
    const quint16 port = quint16(url.port(isSecure() ? 443 : 80));
    // The connection to a proxy starts out plain even for https; encryption begins in
    // readTunnelReply(), once the tunnel to the host is open.
    if (viaProxy())
        m_socket->connectToHost(proxy.hostName(), proxy.port());
    else if (isSecure())
        m_socket->connectToHostEncrypted(url.host(), port);
    else
        m_socket->connectToHost(url.host(), port);
}

bool HttpStreamingUpload::isSecure() const
{
    return m_url.scheme() == QLatin1String("https");
}

bool HttpStreamingUpload::isOpeningTunnel() const
{
    // A refused or invalid tunnel counts as still opening, so its failure is never read as the
    // host's reply. Plain http through a proxy has no tunnel, and this stays false.
    return viaProxy() && isSecure() && m_tunnel.state() != HttpProxyTunnel::State::Open;
}

void HttpStreamingUpload::abort()
{
    if (!m_done)
        resetConnection();
    // Set before the socket is aborted: that emits disconnected at once, and onDisconnected()
    // would otherwise report a finish.
    m_done = true;
    m_socket->abort();
}

// No lingering on close: what the system has not delivered yet is dropped
// and the peer gets a reset.
void HttpStreamingUpload::resetConnection()
{
    // This only sets the option; the reset happens when the socket is closed, so callers run it
    // before m_socket->abort(). Without a descriptor there is no connection to reset.
    const qintptr descriptor = m_socket->socketDescriptor();
    if (descriptor == -1)
        return;
    linger value {};
    value.l_onoff = 1;
    value.l_linger = 0;
    ::setsockopt(descriptor, SOL_SOCKET, SO_LINGER, reinterpret_cast<const char*>(&value), sizeof value);
}

void HttpStreamingUpload::ignoreSslErrors(const QList<QSslError>& errors)
{
    m_socket->ignoreSslErrors(errors);
}

int HttpStreamingUpload::errorCodeForStatus(int status)
{
    switch (status) {
    case 401:
        return QNetworkReply::AuthenticationRequiredError;
    case 403:
        return QNetworkReply::ContentAccessDenied;
    case 404:
        return QNetworkReply::ContentNotFoundError;
    case 405:
        return QNetworkReply::ContentOperationNotPermittedError;
    case 407:
        return QNetworkReply::ProxyAuthenticationRequiredError;
    case 409:
        return QNetworkReply::ContentConflictError;
    case 410:
        return QNetworkReply::ContentGoneError;
    case 418:
        return QNetworkReply::ProtocolInvalidOperationError;
    case 500:
        return QNetworkReply::InternalServerError;
    case 501:
        return QNetworkReply::OperationNotImplementedError;
    case 503:
        return QNetworkReply::ServiceUnavailableError;
    default:
        // Statuses without a case of their own end here: 502 gives UnknownServerError, 422
        // UnknownContentError and 302 NoError. The 500 test comes first, since those statuses pass
        // the 400 test too.
        if (status >= 500)
            return QNetworkReply::UnknownServerError;
        if (status >= 400)
            return QNetworkReply::UnknownContentError;
        return QNetworkReply::NoError;
    }
}

QString HttpStreamingUpload::errorTextForStatus(int status, const QUrl& url, const QByteArray& reasonPhrase)
{
    if (errorCodeForStatus(status) == QNetworkReply::NoError)
        return QStringLiteral("Unknown error");
    if (status == 401)
        return QStringLiteral("Host requires authentication");
    if (status == 407)
        return QStringLiteral("Proxy requires authentication");
    return QStringLiteral("Error transferring %1 - server replied: %2")
        .arg(url.toString(), QString::fromUtf8(reasonPhrase));
}

// The system's language first, then English, then any.
QByteArray HttpStreamingUpload::acceptLanguage()
{
    // Examples: de_DE becomes "de-DE,en,*", en_US becomes "en-US,*", and the C locale gives
    // "en,*".
    const QString system = QLocale::system().name().replace(QLatin1Char('_'), QLatin1Char('-'));
    if (system == QLatin1String("C"))
        return "en,*";
    if (system.startsWith(QLatin1String("en-")))
        return system.toLatin1() + ",*";
    return system.toLatin1() + ",en,*";
}

QByteArray HttpStreamingUpload::requestHead(const QByteArray& method, const RawHeaders& headers, qint64 bodySize) const
{
    QByteArray target = m_url.toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority | QUrl::RemoveFragment);
    if (!target.startsWith('/'))
        target.prepend('/');
    // A proxy forwards by the absolute address; a tunnel carries the request
    // as it would go direct.
    if (viaProxy() && !isSecure())
        target = m_url.toEncoded(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveUserInfo | QUrl::RemoveFragment)
            + target;
    // The encoded form turns an international name into ASCII. An IPv6 address comes without its
    // brackets, and its colons would be taken for a port, so ::1 is written as [::1].
    QByteArray host = m_url.host(QUrl::FullyEncoded).toLatin1();
    if (host.contains(':'))
        host = '[' + host + ']';
    if (m_url.port() != -1)
        host += ':' + QByteArray::number(m_url.port());

    QByteArray head = method + ' ' + target + " HTTP/1.1\r\nHost: " + host + "\r\n";
    bool hasUserAgent = false;
    bool hasLanguage = false;
    // The skipped names are written by this method or contradict it: the body goes out raw with a
    // counted length, so a Transfer-Encoding would misdescribe it. Other pairs are copied as they
    // are; HttpTransfer filters them beforehand.
    for (const auto& pair : headers) {
        if (isHeader(pair.first, "Host") || isHeader(pair.first, "Content-Length") || isHeader(pair.first, "Connection")
            || isHeader(pair.first, "Transfer-Encoding"))
            continue;
        hasUserAgent = hasUserAgent || isHeader(pair.first, "User-Agent");
        hasLanguage = hasLanguage || isHeader(pair.first, "Accept-Language");
        head += pair.first + ": " + pair.second + "\r\n";
    }
    // The network access manager's defaults, so servers see one client and
    // answer in one language.
    if (!hasUserAgent)
        head += "User-Agent: Mozilla/5.0\r\n";
    if (!hasLanguage)
        head += "Accept-Language: " + acceptLanguage() + "\r\n";
    if (m_cookies) {
        QByteArray cookieLine;
        const QList<QNetworkCookie> cookies = m_cookies->cookiesForUrl(m_url);
        for (const QNetworkCookie& cookie : cookies)
            cookieLine += (cookieLine.isEmpty() ? "" : "; ") + cookie.toRawForm(QNetworkCookie::NameAndValueOnly);
        if (!cookieLine.isEmpty())
            head += "Cookie: " + cookieLine + "\r\n";
    }
    // With "Connection: close" the server ends the connection after its reply, which lets a body
    // of undeclared length end at the disconnect.
    head += "Content-Length: " + QByteArray::number(bodySize) + "\r\nConnection: close\r\n\r\n";
    return head;
}

void HttpStreamingUpload::onSocketConnected()
{
    if (m_done)
        return;
    if (isOpeningTunnel()) {
        emit progressed();
        m_socket->write(HttpProxyTunnel::request(m_url));
    } else if (!isSecure()) {
        onConnected();
    }
    // Over TLS the request goes out once the handshake is done.
}

void HttpStreamingUpload::readTunnelReply()
{
    switch (m_tunnel.read(*m_socket)) {
    case HttpProxyTunnel::State::Waiting:
        return;
    case HttpProxyTunnel::State::Open:
        // The certificate must be the host's, not the proxy's.
        m_socket->setPeerVerifyName(m_url.host());
        // The encrypted signal that follows leads to onConnected(), as on a direct TLS connection.
        m_socket->startClientEncryption();
        return;
    case HttpProxyTunnel::State::Refused:
    case HttpProxyTunnel::State::Invalid:
        finish(m_tunnel.errorCode(), m_tunnel.errorText(m_url.host()));
        return;
    }
}

void HttpStreamingUpload::onConnected()
{
    if (m_done)
        return;
    emit progressed();
    // One block is allocated here and reused for each read of the body.
    m_block.resize(int(kBlockSize));
    m_headSent = true;
    m_socket->write(m_head);
    writeBody();
}

void HttpStreamingUpload::onBytesWritten()
{
    if (m_done)
        return;
    // The bytes of a CONNECT request arrive here as well: they count as progress, but writeBody()
    // turns them away while the head is unsent.
    emit progressed();
    writeBody();
}

void HttpStreamingUpload::writeBody()
{
    // A TLS socket reports written bytes from inside write(): the loop below
    // goes on with them, without reading the body from within its own read.
    // The TLS handshake writes bytes too, before the request may go.
    if (m_writing || !m_headSent)
        return;
    // Restored on each way out, after finish() has emitted its signal too, so a handler of
    // finished must not delete this object outright; HttpTransfer uses deleteLater().
    QScopedValueRollback<bool> writing(m_writing, true);
    // Only as much ahead of the socket as it drains soon: the file stays on
    // disk, not in the socket's buffer.
    while (!m_done && m_sent < m_bodySize && m_socket->bytesToWrite() < kWriteAhead) {
        if (!m_body) {
            finish(-1, QStringLiteral("The upload body was closed"));
            return;
        }
        // The last block is cut to what is left: a 600 KiB body goes out as 256, 256 and 88 KiB,
        // and a device that has grown is not read past the announced length. The limit is tested
        // before the block is added, so the socket may hold up to almost 1.25 MiB.
        const qint64 count = m_body->read(m_block.data(), qMin(kBlockSize, m_bodySize - m_sent));
        // A file cut short under the upload would otherwise leave the server
        // waiting for the rest (a cancelled body ends here too, and the
        // caller reports the cancellation).
        if (count == 0) {
            finish(-1, QStringLiteral("The upload body ended %1 bytes before its length").arg(m_bodySize - m_sent));
            return;
        }
        if (count < 0) {
            finish(-1, QStringLiteral("Cannot read the upload body: %1").arg(m_body->errorString()));
            return;
        }
        m_sent += count;
        m_socket->write(m_block.constData(), count);
    }
}

// Also called by onDisconnected() and onSocketError() to take in what the socket still holds
// before they judge the outcome.
void HttpStreamingUpload::onReadyRead()
{
    if (m_done)
        return;
    emit progressed();
    if (isOpeningTunnel()) {
        readTunnelReply();
        return;
    }
    QByteArray body;
    m_parser.feed(m_socket->readAll(), &body);
    if (m_parser.isInvalid()) {
        finish(QNetworkReply::ProtocolFailure, QStringLiteral("Invalid HTTP response"));
        return;
    }
    if (m_parser.hasHead() && !m_headersSignalled) {
        // Set before the signal so it goes out once. The cookies reach the jar first, so a
        // follow-up request made by a handler already carries them.
        m_headersSignalled = true;
        storeCookies();
        emit headersReceived();
        if (m_done)
            return;
    }
    if (!body.isEmpty()) {
        emit bodyReceived(body);
        if (m_done)
            return;
    }
    // A server may answer before it has read the whole body (a refusal); the
    // answer ends the exchange.
    if (m_parser.isComplete())
        finish(0, QString());
}

void HttpStreamingUpload::onDisconnected()
{
    if (m_done)
        return;
    onReadyRead();
    if (m_done)
        return;
    if (isOpeningTunnel()) {
        const auto closed = QAbstractSocket::RemoteHostClosedError;
        finish(HttpProxyTunnel::socketErrorCode(closed), HttpProxyTunnel::socketErrorText(closed, QString()));
        return;
    }
    // A body that runs until the connection closes is whole only now; one that is still incomplete
    // after this was cut short.
    m_parser.finishStream();
    if (m_parser.isComplete())
        finish(0, QString());
    else
        finish(QNetworkReply::RemoteHostClosedError, QStringLiteral("Connection closed"));
}

void HttpStreamingUpload::onSocketError()
{
    if (m_done)
        return;
    const QAbstractSocket::SocketError error = m_socket->error();
    // The peer closing is the expected end after "Connection: close", so it is judged by what has
    // arrived and not reported as a failure outright.
    if (error == QAbstractSocket::RemoteHostClosedError) {
        onDisconnected();
        return;
    }
    // A reply may have arrived before the connection broke.
    onReadyRead();
    // For example, a server may refuse an upload and break the connection while the body is still
    // going out: its complete answer then wins over the socket error.
    if (m_done)
        return;
    if (isOpeningTunnel())
        finish(
            HttpProxyTunnel::socketErrorCode(error), HttpProxyTunnel::socketErrorText(error, m_socket->errorString()));
    else
        finish(errorCodeForSocket(error), m_socket->errorString());
}

void HttpStreamingUpload::storeCookies()
{
    if (!m_cookies)
        return;
    QList<QNetworkCookie> cookies;
    for (const auto& pair : m_parser.headers()) {
        if (isHeader(pair.first, "Set-Cookie"))
            cookies += QNetworkCookie::parseCookies(pair.second);
    }
    if (!cookies.isEmpty())
        m_cookies->setCookiesFromUrl(cookies, m_url);
}

void HttpStreamingUpload::finish(int code, const QString& text)
{
    if (m_done)
        return;
    // Set before the abort below, whose disconnected signal would otherwise come back here with
    // another result.
    m_done = true;
    if (code != 0)
        resetConnection();
    m_socket->abort();
    // Comes last, as a handler may drop this upload.
    emit finished(code, text);
}
