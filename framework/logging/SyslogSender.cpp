#include "SyslogSender.h"

#include <cstring>
#include <net/if.h>
#include <netinet/in.h>
#include <unistd.h>

SyslogSender::~SyslogSender()
{
    close();
}

void SyslogSender::setDestination(const QHostAddress& address, quint16 port)
{
    close();
    m_address = address;
    m_port = port;
    m_destination = {};
    m_destinationLength = 0;

    bool isIPv4 = false;
    const quint32 ipv4 = address.toIPv4Address(&isIPv4);
    if (isIPv4) {
        auto* destination = reinterpret_cast<sockaddr_in*>(&m_destination);
        destination->sin_family = AF_INET;
        destination->sin_port = htons(port);
        destination->sin_addr.s_addr = htonl(ipv4);
        m_destinationLength = sizeof(sockaddr_in);
    } else if (address.protocol() == QAbstractSocket::IPv6Protocol) {
        auto* destination = reinterpret_cast<sockaddr_in6*>(&m_destination);
        destination->sin6_family = AF_INET6;
        destination->sin6_port = htons(port);
        const Q_IPV6ADDR ipv6 = address.toIPv6Address();
        std::memcpy(&destination->sin6_addr, ipv6.c, sizeof(ipv6.c));
        // A link-local address names its interface by number or by name.
        const QString scope = address.scopeId();
        bool numeric = false;
        destination->sin6_scope_id = scope.toUInt(&numeric);
        if (!numeric && !scope.isEmpty())
            destination->sin6_scope_id = ::if_nametoindex(scope.toLocal8Bit().constData());
        m_destinationLength = sizeof(sockaddr_in6);
    }
}

bool SyslogSender::send(const QByteArray& datagram)
{
    if (m_destinationLength == 0)
        return false;
    if (m_socket < 0) {
        m_socket = ::socket(m_destination.ss_family, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        if (m_socket < 0)
            return false;
    }
    const ssize_t sent = ::sendto(m_socket, datagram.constData(), static_cast<size_t>(datagram.size()), MSG_NOSIGNAL,
        reinterpret_cast<const sockaddr*>(&m_destination), m_destinationLength);
    return sent == datagram.size();
}

void SyslogSender::close()
{
    if (m_socket >= 0) {
        ::close(m_socket);
        m_socket = -1;
    }
}
