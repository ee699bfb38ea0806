/*
 * Wraps one QHostAddress, from which every property is worked out at each read, so the single
 * signal addressChanged can notify them all. C++ code makes objects for QML with create and gets
 * the Qt address back through hostAddress.
 */
#pragma once

#include <QAbstractSocket>
#include <QHostAddress>
#include <QObject>

namespace VelkitNetworking {

// An IP address as a small value object for QML.
class NetworkAddress : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString address READ address WRITE setAddress NOTIFY addressChanged)
    Q_PROPERTY(Protocol protocol READ protocol NOTIFY addressChanged)
    Q_PROPERTY(bool isNull READ isNull NOTIFY addressChanged)
    Q_PROPERTY(bool isLoopback READ isLoopback NOTIFY addressChanged)
    Q_PROPERTY(bool isMulticast READ isMulticast NOTIFY addressChanged)
    Q_PROPERTY(QString scopeId READ scopeId WRITE setScopeId NOTIFY addressChanged)

public:
    // Same values as Qt's enum, so protocol() can cast; a null address reports ProtocolUnknown.
    enum Protocol {
        ProtocolIPv4 = QAbstractSocket::IPv4Protocol,
        ProtocolIPv6 = QAbstractSocket::IPv6Protocol,
        ProtocolAny = QAbstractSocket::AnyIPProtocol,
        ProtocolUnknown = QAbstractSocket::UnknownNetworkLayerProtocol,
    };
    Q_ENUM(Protocol)

    explicit NetworkAddress(QObject* parent = nullptr);
    explicit NetworkAddress(const QHostAddress& address, QObject* parent = nullptr);

    // A new address object for QML, without parent and owned by the script engine.
    static NetworkAddress* create(const QHostAddress& address);

    // The reference lasts only as long as this object, which the script engine may collect; copy
    // the address to keep it.
    const QHostAddress& hostAddress() const { return m_address; }

    QString address() const { return m_address.toString(); }
    void setAddress(const QString& text);
    Protocol protocol() const { return static_cast<Protocol>(m_address.protocol()); }
    bool isNull() const { return m_address.isNull(); }
    bool isLoopback() const { return m_address.isLoopback(); }
    bool isMulticast() const { return m_address.isMulticast(); }
    QString scopeId() const { return m_address.scopeId(); }
    void setScopeId(const QString& scopeId);

    Q_INVOKABLE bool isInSubnet(VelkitNetworking::NetworkAddress* subnet, int netmask) const;
    Q_INVOKABLE void clear();

signals:
    void addressChanged();

private:
    QHostAddress m_address;
};

} // namespace VelkitNetworking
