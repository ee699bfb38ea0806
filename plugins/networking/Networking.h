#pragma once

#include <QHostAddress>
#include <QJSValue>
#include <QNetworkConfigurationManager>
#include <QObject>
#include <QQmlListProperty>

namespace VelkitNetworking {

class NetworkAddress;
class NetworkConfiguration;
class NetworkInterface;

// The QML singleton Networking: a read-only view of the machine's network.
// Lists ask Qt again on every read and hand out new objects each time.
class Networking : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool isOnline READ isOnline NOTIFY isOnlineChanged)
    Q_PROPERTY(QString hostName READ hostName NOTIFY networkChanged)
    Q_PROPERTY(QString domainName READ domainName NOTIFY networkChanged)
    Q_PROPERTY(QQmlListProperty<VelkitNetworking::NetworkAddress> addresses READ addresses NOTIFY networkChanged)
    Q_PROPERTY(QQmlListProperty<VelkitNetworking::NetworkInterface> interfaces READ interfaces NOTIFY networkChanged)
    Q_PROPERTY(QQmlListProperty<VelkitNetworking::NetworkConfiguration> configurations READ configurations NOTIFY
            configurationsChanged)
    Q_PROPERTY(
        VelkitNetworking::NetworkConfiguration* activeConfiguration READ activeConfiguration NOTIFY networkChanged)
    Q_PROPERTY(QString nullAddress READ nullAddress CONSTANT)
    Q_PROPERTY(QString broadcastAddress READ broadcastAddress CONSTANT)
    Q_PROPERTY(QString localHostAddress READ localHostAddress CONSTANT)
    Q_PROPERTY(QString localHostIPv6Address READ localHostIPv6Address CONSTANT)
    Q_PROPERTY(QString anyAddress READ anyAddress CONSTANT)
    Q_PROPERTY(QString anyIPv4Address READ anyIPv4Address CONSTANT)
    Q_PROPERTY(QString anyIPv6Address READ anyIPv6Address CONSTANT)

public:
    explicit Networking(QObject* parent = nullptr);
    ~Networking() override;

    bool isOnline() const;
    QString hostName() const;
    QString domainName() const;
    QQmlListProperty<NetworkAddress> addresses();
    QQmlListProperty<NetworkInterface> interfaces();
    QQmlListProperty<NetworkConfiguration> configurations();
    NetworkConfiguration* activeConfiguration() const;

    static QString nullAddress() { return QHostAddress(QHostAddress::Null).toString(); }
    static QString broadcastAddress() { return QHostAddress(QHostAddress::Broadcast).toString(); }
    static QString localHostAddress() { return QHostAddress(QHostAddress::LocalHost).toString(); }
    static QString localHostIPv6Address() { return QHostAddress(QHostAddress::LocalHostIPv6).toString(); }
    static QString anyAddress() { return QHostAddress(QHostAddress::Any).toString(); }
    static QString anyIPv4Address() { return QHostAddress(QHostAddress::AnyIPv4).toString(); }
    static QString anyIPv6Address() { return QHostAddress(QHostAddress::AnyIPv6).toString(); }

    Q_INVOKABLE bool isSpecialAddress(const QJSValue& value) const;

signals:
    void isOnlineChanged();
    void networkChanged();
    void configurationsChanged();

private slots:
    void onOnlineStateChanged(bool online);
    void onConfigurationAdded(const QNetworkConfiguration& config);
    void onConfigurationChanged(const QNetworkConfiguration& config);
    void onConfigurationRemoved(const QNetworkConfiguration& config);
    void onConfigurationUpdateCompleted();

private:
    static int addressCount(QQmlListProperty<NetworkAddress>* list);
    static NetworkAddress* addressAt(QQmlListProperty<NetworkAddress>* list, int index);
    static int interfaceCount(QQmlListProperty<NetworkInterface>* list);
    static NetworkInterface* interfaceAt(QQmlListProperty<NetworkInterface>* list, int index);
    static int configurationCount(QQmlListProperty<NetworkConfiguration>* list);
    static NetworkConfiguration* configurationAt(QQmlListProperty<NetworkConfiguration>* list, int index);

    QNetworkConfigurationManager m_manager;
};

} // namespace VelkitNetworking
