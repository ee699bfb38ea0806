#include "UdpSocket.h"

#include "NetworkInterface.h"

#include <QDebug>

namespace VelkitNetworking {

UdpSocket::UdpSocket(QObject* parent)
    : AbstractSocket(parent)
{
    connectSignals();
}

UdpSocket::~UdpSocket()
{
    disconnectSignals();
}

QAbstractSocket* UdpSocket::socket() const
{
    return &m_socket;
}

QIODevice* UdpSocket::device() const
{
    return &m_socket;
}

NetworkInterface* UdpSocket::multicastInterface() const
{
    return NetworkInterface::create(m_socket.multicastInterface());
}

void UdpSocket::setMulticastInterface(NetworkInterface* networkInterface)
{
    if (!networkInterface)
        return;
    if (networkInterface->networkInterface().index() == m_socket.multicastInterface().index())
        return;
    m_socket.setMulticastInterface(networkInterface->networkInterface());
    emit multicastInterfaceChanged();
}

void UdpSocket::sendDatagram(const QJSValue& datagram, const QString& address, quint16 port)
{
    if (datagram.isNull() || datagram.isUndefined())
        return;
    const QByteArray bytes = toData(datagram);
    if (bytes.isNull())
        return;
    // An address literal only: a host name parses to the null address, and
    // Qt writes nothing to that.
    const QHostAddress target(address);
    if (target.isNull())
        return;
    m_socket.writeDatagram(bytes, target, port);
}

bool UdpSocket::joinMulticastGroup(const QJSValue& groupAddress, NetworkInterface* networkInterface)
{
    return changeMembership(Membership::Join, groupAddress, networkInterface);
}

bool UdpSocket::leaveMulticastGroup(const QJSValue& groupAddress, NetworkInterface* networkInterface)
{
    return changeMembership(Membership::Leave, groupAddress, networkInterface);
}

bool UdpSocket::changeMembership(
    Membership membership, const QJSValue& groupAddress, NetworkInterface* networkInterface)
{
    const QHostAddress group = toHostAddress(groupAddress, false);
    if (group.isNull()) {
        qWarning() << Q_FUNC_INFO << "Null address:" << groupAddress.toString();
        return false;
    }
    bool done;
    if (membership == Membership::Join) {
        done = networkInterface ? m_socket.joinMulticastGroup(group, networkInterface->networkInterface())
                                : m_socket.joinMulticastGroup(group);
    } else {
        done = networkInterface ? m_socket.leaveMulticastGroup(group, networkInterface->networkInterface())
                                : m_socket.leaveMulticastGroup(group);
    }
    if (done)
        emit multicastInterfaceChanged();
    else
        emit errorChanged();
    return done;
}

void UdpSocket::onReadyRead()
{
    // A connected UDP socket receives as a stream.
    if (m_socket.state() != QAbstractSocket::BoundState) {
        AbstractSocket::onReadyRead();
        return;
    }
    while (m_socket.hasPendingDatagrams()) {
        QByteArray bytes(int(qMax<qint64>(m_socket.pendingDatagramSize(), 0)), Qt::Uninitialized);
        QHostAddress sender;
        quint16 senderPort = 0;
        const qint64 read = m_socket.readDatagram(bytes.data(), bytes.size(), &sender, &senderPort);
        if (read < 0)
            break;
        bytes.truncate(int(read));
        const QVariant value = textEncoding() < 0 ? QVariant(bytes) : toValue(bytes);
        emit datagramReceived(value, sender.toString(), senderPort);
    }
}

} // namespace VelkitNetworking
