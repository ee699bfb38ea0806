#pragma once

#include "AbstractSocket.h"

#include <QUdpSocket>

namespace VelkitNetworking {

class NetworkInterface;

// A UDP socket for QML: datagrams with their sender once bound, a stream
// when connected, and multicast group membership.
class UdpSocket : public AbstractSocket
{
    Q_OBJECT
    Q_PROPERTY(VelkitNetworking::NetworkInterface* multicastInterface READ multicastInterface WRITE
            setMulticastInterface NOTIFY multicastInterfaceChanged)

public:
    explicit UdpSocket(QObject* parent = nullptr);
    ~UdpSocket() override;

    NetworkInterface* multicastInterface() const;
    void setMulticastInterface(NetworkInterface* networkInterface);

    Q_INVOKABLE void sendDatagram(const QJSValue& datagram, const QString& address, quint16 port);
    Q_INVOKABLE bool joinMulticastGroup(
        const QJSValue& groupAddress, VelkitNetworking::NetworkInterface* networkInterface = nullptr);
    Q_INVOKABLE bool leaveMulticastGroup(
        const QJSValue& groupAddress, VelkitNetworking::NetworkInterface* networkInterface = nullptr);

signals:
    void datagramReceived(const QVariant& datagram, const QString& address, quint16 port);
    void multicastInterfaceChanged();

protected slots:
    void onReadyRead() override;

protected:
    QAbstractSocket* socket() const override;
    QIODevice* device() const override;

private:
    enum class Membership { Join, Leave };
    bool changeMembership(Membership membership, const QJSValue& groupAddress, NetworkInterface* networkInterface);

    mutable QUdpSocket m_socket;
};

} // namespace VelkitNetworking
