#include "Network.h"

#include "NetworkConfigurationWatcher.h"
#include "NetworkProxy.h"
#include "network/http/SslApprovals.h"

#include <QHostAddress>
#include <QNetworkAddressEntry>
#include <QNetworkInterface>
#include <QSet>

namespace {

std::optional<bool>& onlineOverride()
{
    static std::optional<bool> value;
    return value;
}

// Every live Network, so an override reaches all of them. GUI thread only.
QSet<Network*>& liveNetworks()
{
    static QSet<Network*> networks;
    return networks;
}

QVariant addressValue(const QHostAddress& address)
{
    if (address.isNull())
        return QVariant::fromValue(nullptr);
    return QVariantMap {
        { QStringLiteral("address"), address.toString() },
        { QStringLiteral("isLoopback"), address.isLoopback() },
        { QStringLiteral("scopeId"), address.scopeId() },
        { QStringLiteral("protocol"), static_cast<int>(address.protocol()) },
    };
}

QVariantMap addressEntryMap(const QNetworkAddressEntry& entry)
{
    return {
        { QStringLiteral("broadcast"), addressValue(entry.broadcast()) },
        { QStringLiteral("ip"), addressValue(entry.ip()) },
        { QStringLiteral("netmask"), addressValue(entry.netmask()) },
        { QStringLiteral("prefixLength"), entry.prefixLength() },
    };
}

QVariantMap interfaceMap(const QNetworkInterface& networkInterface)
{
    QVariantList entries;
    const QList<QNetworkAddressEntry> addressEntries = networkInterface.addressEntries();
    for (const QNetworkAddressEntry& entry : addressEntries)
        entries.append(addressEntryMap(entry));

    return {
        { QStringLiteral("hardwareAddress"), networkInterface.hardwareAddress() },
        { QStringLiteral("humanReadableName"), networkInterface.humanReadableName() },
        { QStringLiteral("isValid"), networkInterface.isValid() },
        { QStringLiteral("name"), networkInterface.name() },
        { QStringLiteral("addressEntries"), entries },
    };
}

} // namespace

Network::Network(QObject* parent)
    : VelkitObject(parent)
    , m_watcher(std::make_unique<NetworkConfigurationWatcher>())
{
    connect(m_watcher.get(), &NetworkConfigurationWatcher::onlineStateChanged, this,
        &Network::onPlatformOnlineStateChanged);
    connect(m_watcher.get(), &NetworkConfigurationWatcher::configurationAdded, this, &Network::configurationAdded);
    connect(m_watcher.get(), &NetworkConfigurationWatcher::configurationChanged, this, &Network::configurationChanged);
    connect(m_watcher.get(), &NetworkConfigurationWatcher::configurationRemoved, this, &Network::configurationRemoved);
    connect(m_watcher.get(), &NetworkConfigurationWatcher::updateCompleted, this, &Network::updateCompleted);

    m_announcedOnline = isOnline();
    liveNetworks().insert(this);
}

Network::~Network()
{
    liveNetworks().remove(this);
}

NetworkProxy* Network::proxy()
{
    if (!m_proxy)
        m_proxy = new NetworkProxy(this);
    return m_proxy;
}

bool Network::isOnline() const
{
    if (onlineOverride())
        return *onlineOverride();
    return m_watcher->isOnline();
}

QVariantMap Network::defaultConfiguration() const
{
    return m_watcher->defaultConfiguration();
}

QVariantList Network::addresses() const
{
    QVariantList result;
    const QList<QHostAddress> all = QNetworkInterface::allAddresses();
    for (const QHostAddress& address : all)
        result.append(addressValue(address));
    return result;
}

QVariantList Network::interfaces() const
{
    QVariantList result;
    const QList<QNetworkInterface> all = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface& networkInterface : all)
        result.append(interfaceMap(networkInterface));
    return result;
}

QVariantList Network::getConfigurations(int filter) const
{
    return m_watcher->configurations(filter);
}

void Network::updateConfigurations()
{
    m_watcher->update();
}

bool Network::approveSslCertificate(const QString& host, const QString& sha256Fingerprint)
{
    return SslApprovals::approveFingerprint(host, sha256Fingerprint);
}

void Network::setOnlineOverride(std::optional<bool> online)
{
    onlineOverride() = online;
    const QSet<Network*> networks = liveNetworks();
    for (Network* network : networks)
        network->onOverrideChanged();
}

void Network::onPlatformOnlineStateChanged(bool online)
{
    // While overridden, the platform's changes are not the state scripts see.
    if (onlineOverride())
        return;
    m_announcedOnline = online;
    emit onlineStateChanged(online);
}

void Network::onOverrideChanged()
{
    const bool online = isOnline();
    if (online == m_announcedOnline)
        return;
    m_announcedOnline = online;
    emit onlineStateChanged(online);
}
