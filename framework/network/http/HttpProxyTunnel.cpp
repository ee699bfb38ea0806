#include "HttpProxyTunnel.h"

#include <QIODevice>
#include <QNetworkReply>
#include <QUrl>

QByteArray HttpProxyTunnel::request(const QUrl& target)
{
    const bool secure = target.scheme() == QLatin1String("https");
    QByteArray host = target.host(QUrl::FullyEncoded).toLatin1();
    if (host.contains(':'))
        host = '[' + host + ']';
    const QByteArray authority = host + ':' + QByteArray::number(target.port(secure ? 443 : 80));
    return "CONNECT " + authority + " HTTP/1.1\r\nHost: " + authority + "\r\n\r\n";
}

HttpProxyTunnel::State HttpProxyTunnel::read(QIODevice& socket)
{
    while (m_state == State::Waiting && socket.canReadLine()) {
        const QByteArray line = socket.readLine(kMaxReplySize - m_size + 1);
        m_size += line.size();
        if (m_size > kMaxReplySize || !line.endsWith('\n')) {
            m_state = State::Invalid;
            break;
        }
        const QByteArray text = line.trimmed();
        if (!m_inHeaders) {
            if (!readStatusLine(text))
                m_state = State::Invalid;
            m_inHeaders = true;
        } else if (text.isEmpty()) {
            m_inHeaders = false;
            if (m_status >= 200)
                m_state = m_status < 300 ? State::Open : State::Refused;
        }
    }
    // A line that never ends within the bound.
    if (m_state == State::Waiting && socket.bytesAvailable() > kMaxReplySize - m_size)
        m_state = State::Invalid;
    return m_state;
}

bool HttpProxyTunnel::readStatusLine(const QByteArray& line)
{
    if (!line.startsWith("HTTP/1."))
        return false;
    const int space = line.indexOf(' ');
    const QByteArray code = line.mid(space + 1, 3);
    bool ok = false;
    m_status = code.toInt(&ok);
    if (space < 0 || code.size() != 3 || !ok || m_status < 100)
        return false;
    m_reason = line.mid(space + 5);
    return true;
}

int HttpProxyTunnel::errorCode() const
{
    if (m_state == State::Invalid)
        return QNetworkReply::UnknownNetworkError;
    switch (m_status) {
    case 407:
        return QNetworkReply::ProxyAuthenticationRequiredError;
    case 404:
        return QNetworkReply::HostNotFoundError;
    case 503:
        return QNetworkReply::ConnectionRefusedError;
    default:
        return QNetworkReply::UnknownNetworkError;
    }
}

QString HttpProxyTunnel::errorText(const QString& host) const
{
    if (m_state == State::Invalid)
        return QStringLiteral("Did not receive HTTP response from proxy");
    switch (m_status) {
    case 407:
        return QStringLiteral("Proxy requires authentication");
    case 403:
    case 405:
        return QStringLiteral("Proxy denied connection");
    case 404:
        return QStringLiteral("Host %1 not found").arg(host);
    case 503:
        return QStringLiteral("Connection refused");
    default:
        return QStringLiteral("Error communicating with HTTP proxy");
    }
}

int HttpProxyTunnel::socketErrorCode(QAbstractSocket::SocketError error)
{
    // The manager reports the proxy's failures during the handshake as
    // unknown network errors, with the texts below; a proxy that hangs up is
    // told apart, as the caller may try again.
    return error == QAbstractSocket::RemoteHostClosedError ? QNetworkReply::ProxyConnectionClosedError
                                                           : QNetworkReply::UnknownNetworkError;
}

QString HttpProxyTunnel::socketErrorText(QAbstractSocket::SocketError error, const QString& socketText)
{
    switch (error) {
    case QAbstractSocket::ConnectionRefusedError:
        return QStringLiteral("Proxy connection refused");
    case QAbstractSocket::HostNotFoundError:
        return QStringLiteral("Proxy server not found");
    case QAbstractSocket::SocketTimeoutError:
        return QStringLiteral("Proxy server connection timed out");
    case QAbstractSocket::RemoteHostClosedError:
        return QStringLiteral("Proxy connection closed prematurely");
    default:
        return socketText;
    }
}
