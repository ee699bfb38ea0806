#include "NetworkInterface.h"

#include "NetworkAddress.h"

#include <QQmlEngine>

namespace VelkitNetworking {

NetworkInterface::NetworkInterface(const QNetworkInterface& networkInterface, QObject* parent)
    : QObject(parent)
    , m_interface(networkInterface)
{ }

NetworkInterface* NetworkInterface::create(const QNetworkInterface& networkInterface)
{
    auto* object = new NetworkInterface(networkInterface);
    QQmlEngine::setObjectOwnership(object, QQmlEngine::JavaScriptOwnership);
    return object;
}

QQmlListProperty<NetworkAddress> NetworkInterface::addresses()
{
    return QQmlListProperty<NetworkAddress>(
        this, nullptr, &NetworkInterface::addressCount, &NetworkInterface::addressAt);
}

int NetworkInterface::addressCount(QQmlListProperty<NetworkAddress>* list)
{
    return static_cast<NetworkInterface*>(list->object)->m_interface.addressEntries().size();
}

NetworkAddress* NetworkInterface::addressAt(QQmlListProperty<NetworkAddress>* list, int index)
{
    const auto entries = static_cast<NetworkInterface*>(list->object)->m_interface.addressEntries();
    if (index < 0 || index >= entries.size())
        return nullptr;
    return NetworkAddress::create(entries.at(index).ip());
}

} // namespace VelkitNetworking
