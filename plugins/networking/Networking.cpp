#include "Networking.h"

#include "AbstractSocket.h"
#include "NetworkAddress.h"
#include "NetworkConfiguration.h"
#include "NetworkInterface.h"

#include <QDebug>
#include <QHostInfo>
#include <QNetworkAccessManager>
#include <QNetworkInterface>
#include <QQmlEngine>

namespace VelkitNetworking {

Networking::Networking(QObject* parent)
    : QObject(parent)
{
    connect(&m_manager, &QNetworkConfigurationManager::onlineStateChanged, this, &Networking::onOnlineStateChanged);
    connect(&m_manager, &QNetworkConfigurationManager::configurationAdded, this, &Networking::onConfigurationAdded);
    connect(&m_manager, &QNetworkConfigurationManager::configurationChanged, this, &Networking::onConfigurationChanged);
    connect(&m_manager, &QNetworkConfigurationManager::configurationRemoved, this, &Networking::onConfigurationRemoved);
    connect(
        &m_manager, &QNetworkConfigurationManager::updateCompleted, this, &Networking::onConfigurationUpdateCompleted);
}

Networking::~Networking()
{
    disconnect(&m_manager, nullptr, this, nullptr);
}

bool Networking::isOnline() const
{
    return m_manager.isOnline();
}

QString Networking::hostName() const
{
    return QHostInfo::localHostName();
}

QString Networking::domainName() const
{
    return QHostInfo::localDomainName();
}

QQmlListProperty<NetworkAddress> Networking::addresses()
{
    return QQmlListProperty<NetworkAddress>(this, nullptr, &Networking::addressCount, &Networking::addressAt);
}

QQmlListProperty<NetworkInterface> Networking::interfaces()
{
    return QQmlListProperty<NetworkInterface>(this, nullptr, &Networking::interfaceCount, &Networking::interfaceAt);
}

QQmlListProperty<NetworkConfiguration> Networking::configurations()
{
    return QQmlListProperty<NetworkConfiguration>(
        this, nullptr, &Networking::configurationCount, &Networking::configurationAt);
}

NetworkConfiguration* Networking::activeConfiguration() const
{
    // The engine that owns the singleton is its parent.
    auto* engine = qobject_cast<QQmlEngine*>(parent());
    QNetworkAccessManager* manager = engine ? engine->networkAccessManager() : nullptr;
    return NetworkConfiguration::create(manager ? manager->activeConfiguration() : QNetworkConfiguration());
}

bool Networking::isSpecialAddress(const QJSValue& value) const
{
    static const QHostAddress::SpecialAddress special[] = {
        QHostAddress::Null,
        QHostAddress::Broadcast,
        QHostAddress::LocalHost,
        QHostAddress::LocalHostIPv6,
        QHostAddress::Any,
        QHostAddress::AnyIPv6,
        QHostAddress::AnyIPv4,
    };
    const QHostAddress address = AbstractSocket::toHostAddress(value, false);
    for (QHostAddress::SpecialAddress candidate : special) {
        if (address == QHostAddress(candidate))
            return true;
    }
    return false;
}

void Networking::onOnlineStateChanged(bool online)
{
    qDebug() << Q_FUNC_INFO << online;
    emit networkChanged();
    emit isOnlineChanged();
}

void Networking::onConfigurationAdded(const QNetworkConfiguration&)
{
    emit configurationsChanged();
}

void Networking::onConfigurationChanged(const QNetworkConfiguration& config)
{
    qDebug() << Q_FUNC_INFO << config.identifier() << config.name();
    emit configurationsChanged();
    emit networkChanged();
}

void Networking::onConfigurationRemoved(const QNetworkConfiguration&)
{
    emit configurationsChanged();
}

void Networking::onConfigurationUpdateCompleted() { }

int Networking::addressCount(QQmlListProperty<NetworkAddress>*)
{
    return QNetworkInterface::allAddresses().size();
}

NetworkAddress* Networking::addressAt(QQmlListProperty<NetworkAddress>*, int index)
{
    const auto all = QNetworkInterface::allAddresses();
    return index >= 0 && index < all.size() ? NetworkAddress::create(all.at(index)) : nullptr;
}

int Networking::interfaceCount(QQmlListProperty<NetworkInterface>*)
{
    return QNetworkInterface::allInterfaces().size();
}

NetworkInterface* Networking::interfaceAt(QQmlListProperty<NetworkInterface>*, int index)
{
    const auto all = QNetworkInterface::allInterfaces();
    return index >= 0 && index < all.size() ? NetworkInterface::create(all.at(index)) : nullptr;
}

int Networking::configurationCount(QQmlListProperty<NetworkConfiguration>* list)
{
    return static_cast<Networking*>(list->object)->m_manager.allConfigurations().size();
}

NetworkConfiguration* Networking::configurationAt(QQmlListProperty<NetworkConfiguration>* list, int index)
{
    const auto all = static_cast<Networking*>(list->object)->m_manager.allConfigurations();
    return index >= 0 && index < all.size() ? NetworkConfiguration::create(all.at(index)) : nullptr;
}

} // namespace VelkitNetworking
