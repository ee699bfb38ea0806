/*
 * Declares a QML object whose address list fills some time after a name is set: by itself while
 * autoLookup is on, otherwise after a call of lookup.
 */
#pragma once

#include <QHostInfo>
#include <QObject>
#include <QQmlListProperty>

namespace VelkitNetworking {

class NetworkAddress;

// Host-name look-up for QML: holds the last result that arrived.
class NetworkHost : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString hostName READ hostName WRITE setHostName NOTIFY hostNameChanged)
    Q_PROPERTY(bool autoLookup READ autoLookup WRITE setAutoLookup)
    Q_PROPERTY(QQmlListProperty<VelkitNetworking::NetworkAddress> addresses READ addresses NOTIFY addressesChanged)

public:
    explicit NetworkHost(QObject* parent = nullptr);

    QString hostName() const { return m_hostInfo.hostName(); }
    void setHostName(const QString& name);
    bool autoLookup() const { return m_autoLookup; }
    // Switching it on starts nothing for a name already set; a later change of hostName or a call
    // of lookup does.
    void setAutoLookup(bool autoLookup) { m_autoLookup = autoLookup; }
    // The list has only count and access functions, so QML can read it but not add to it.
    QQmlListProperty<NetworkAddress> addresses();

    Q_INVOKABLE void lookup(const QString& hostName = QString());

signals:
    void hostNameChanged();
    void addressesChanged();

private slots:
    void onLookedUp(const QHostInfo& hostInfo);

private:
    void startLookup(const QString& name);
    static int addressCount(QQmlListProperty<NetworkAddress>* list);
    static NetworkAddress* addressAt(QQmlListProperty<NetworkAddress>* list, int index);

    QHostInfo m_hostInfo;
    bool m_autoLookup = true;
};

} // namespace VelkitNetworking
