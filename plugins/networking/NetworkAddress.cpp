#include "NetworkAddress.h"

#include <QQmlEngine>

namespace VelkitNetworking {

NetworkAddress::NetworkAddress(QObject* parent)
    : QObject(parent)
{ }

NetworkAddress::NetworkAddress(const QHostAddress& address, QObject* parent)
    : QObject(parent)
    , m_address(address)
{ }

NetworkAddress* NetworkAddress::create(const QHostAddress& address)
{
    auto* object = new NetworkAddress(address);
    QQmlEngine::setObjectOwnership(object, QQmlEngine::JavaScriptOwnership);
    return object;
}

void NetworkAddress::setAddress(const QString& text)
{
    // Compared with the held address's text form, so a non-canonical text
    // (or one that does not parse) notifies on every write.
    if (text == m_address.toString())
        return;
    m_address.setAddress(text);
    emit addressChanged();
}

void NetworkAddress::setScopeId(const QString& scopeId)
{
    if (scopeId == m_address.scopeId())
        return;
    m_address.setScopeId(scopeId);
    emit addressChanged();
}

bool NetworkAddress::isInSubnet(NetworkAddress* subnet, int netmask) const
{
    if (!subnet)
        return false;
    return m_address.isInSubnet(subnet->m_address, netmask);
}

void NetworkAddress::clear()
{
    m_address.clear();
    emit addressChanged();
}

} // namespace VelkitNetworking
