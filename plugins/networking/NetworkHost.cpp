/*
 * Looks up host names without blocking and keeps one QHostInfo, from which both the name and the
 * address list are read. A name goes from setHostName or lookup to startLookup, and the answer
 * comes back later through the event loop in onLookedUp.
 */
#include "NetworkHost.h"

#include "NetworkAddress.h"

namespace VelkitNetworking {

NetworkHost::NetworkHost(QObject* parent)
    : QObject(parent)
{ }

void NetworkHost::setHostName(const QString& name)
{
    if (name == m_hostInfo.hostName())
        return;
    // The old addresses belong to the old name, so the list stays empty until an answer arrives.
    m_hostInfo = QHostInfo();
    m_hostInfo.setHostName(name);
    emit hostNameChanged();
    emit addressesChanged();
    if (m_autoLookup && !name.isEmpty())
        startLookup(name);
}

void NetworkHost::lookup(const QString& hostName)
{
    const QString name = hostName.isEmpty() ? m_hostInfo.hostName() : hostName;
    if (!name.isEmpty())
        startLookup(name);
}

void NetworkHost::startLookup(const QString& name)
{
    QHostInfo::lookupHost(name, this, SLOT(onLookedUp(QHostInfo)));
}

void NetworkHost::onLookedUp(const QHostInfo& hostInfo)
{
    const QString previousName = m_hostInfo.hostName();
    // The answer brings its own name, so lookup("b") can also move hostName from "a" to "b".
    m_hostInfo = hostInfo;
    if (m_hostInfo.hostName() != previousName)
        emit hostNameChanged();
    emit addressesChanged();
}

QQmlListProperty<NetworkAddress> NetworkHost::addresses()
{
    return QQmlListProperty<NetworkAddress>(this, nullptr, &NetworkHost::addressCount, &NetworkHost::addressAt);
}

int NetworkHost::addressCount(QQmlListProperty<NetworkAddress>* list)
{
    return static_cast<NetworkHost*>(list->object)->m_hostInfo.addresses().size();
}

NetworkAddress* NetworkHost::addressAt(QQmlListProperty<NetworkAddress>* list, int index)
{
    const auto all = static_cast<NetworkHost*>(list->object)->m_hostInfo.addresses();
    // Each access makes a new script-owned object; an index outside the list gives null.
    return index >= 0 && index < all.size() ? NetworkAddress::create(all.at(index)) : nullptr;
}

} // namespace VelkitNetworking
