#pragma once

#include <QByteArray>
#include <QHostAddress>

#include <sys/socket.h>

// Sends log records as UDP datagrams to one syslog host. It is a plain
// operating-system socket rather than a QUdpSocket because records are sent
// from whichever thread logs: a Qt socket belongs to one thread and would
// report misuse through the very message handler that is sending. The socket
// is made at the first send, which binds it to any free local port.
class SyslogSender
{
public:
    SyslogSender() = default;
    ~SyslogSender();
    SyslogSender(const SyslogSender&) = delete;
    SyslogSender& operator=(const SyslogSender&) = delete;

    // Also closes the socket when the address family changes.
    void setDestination(const QHostAddress& address, quint16 port);
    QHostAddress address() const { return m_address; }
    quint16 port() const { return m_port; }

    // One datagram; false when it could not be sent.
    bool send(const QByteArray& datagram);

    bool isOpen() const { return m_socket >= 0; }
    void close();

private:
    QHostAddress m_address;
    quint16 m_port = 0;
    sockaddr_storage m_destination {};
    socklen_t m_destinationLength = 0;
    int m_socket = -1;
};
