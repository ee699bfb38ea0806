#pragma once

#include <QNetworkInterface>
#include <QObject>
#include <QQmlListProperty>

namespace VelkitNetworking {

class NetworkAddress;

// One network interface of the machine, fixed at creation.
class NetworkInterface : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool valid READ isValid CONSTANT)
    Q_PROPERTY(QString name READ name CONSTANT)
    Q_PROPERTY(QString displayName READ displayName CONSTANT)
    Q_PROPERTY(QString hardwareAddress READ hardwareAddress CONSTANT)
    Q_PROPERTY(bool isLoopback READ isLoopback CONSTANT)
    Q_PROPERTY(bool canMulticast READ canMulticast CONSTANT)
    Q_PROPERTY(QQmlListProperty<VelkitNetworking::NetworkAddress> addresses READ addresses CONSTANT)

public:
    explicit NetworkInterface(
        const QNetworkInterface& networkInterface = QNetworkInterface(), QObject* parent = nullptr);

    // A new interface object for QML, without parent and owned by the script engine.
    static NetworkInterface* create(const QNetworkInterface& networkInterface);

    const QNetworkInterface& networkInterface() const { return m_interface; }

    bool isValid() const { return m_interface.isValid(); }
    QString name() const { return m_interface.name(); }
    QString displayName() const { return m_interface.humanReadableName(); }
    QString hardwareAddress() const { return m_interface.hardwareAddress(); }
    bool isLoopback() const { return m_interface.flags().testFlag(QNetworkInterface::IsLoopBack); }
    bool canMulticast() const { return m_interface.flags().testFlag(QNetworkInterface::CanMulticast); }
    QQmlListProperty<NetworkAddress> addresses();

private:
    static int addressCount(QQmlListProperty<NetworkAddress>* list);
    static NetworkAddress* addressAt(QQmlListProperty<NetworkAddress>* list, int index);

    const QNetworkInterface m_interface;
};

} // namespace VelkitNetworking
