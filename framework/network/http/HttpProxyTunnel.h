#pragma once

#include <QAbstractSocket>
#include <QByteArray>
#include <QString>

class QIODevice;
class QUrl;

// The CONNECT exchange that opens a tunnel through an HTTP proxy: the request
// for a host, and the proxy's reply, read from the socket line by line so
// that no byte past it (the tunnelled peer's) is taken. Interim (1xx) replies
// are skipped; the reply's head is bounded, so a proxy cannot make it hold
// unbounded text.
class HttpProxyTunnel
{
public:
    enum class State { Waiting, Open, Refused, Invalid };

    // Bytes of a reply's head accepted at most.
    static constexpr int kMaxReplySize = 64 * 1024;

    // "CONNECT host:port", with Host the same authority.
    static QByteArray request(const QUrl& target);

    // Reads what the socket holds of the reply; the state after it.
    State read(QIODevice& socket);

    State state() const { return m_state; }
    int status() const { return m_status; }
    QByteArray reasonPhrase() const { return m_reason; }

    // The QNetworkReply::NetworkError, and its text, that the network access
    // manager gives for a refused or invalid reply, so a caller sees one
    // error whichever path a transfer took.
    int errorCode() const;
    QString errorText(const QString& host) const;
    // And for a connection to the proxy that fails before the tunnel is open.
    static int socketErrorCode(QAbstractSocket::SocketError error);
    static QString socketErrorText(QAbstractSocket::SocketError error, const QString& socketText);

private:
    bool readStatusLine(const QByteArray& line);

    State m_state = State::Waiting;
    bool m_inHeaders = false;
    int m_size = 0;
    int m_status = 0;
    QByteArray m_reason;
};
