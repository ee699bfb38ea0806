#include "BypassingProxyFactory.h"

#include <QUrl>

namespace {

bool isDirect(const QList<QNetworkProxy>& proxies)
{
    return proxies.isEmpty() || proxies.constFirst().type() == QNetworkProxy::NoProxy;
}

} // namespace

BypassingProxyFactory::BypassingProxyFactory(const QNetworkProxy& proxy)
    : m_proxy(proxy)
{
    // Qt takes a default proxy in the application's place for no proxy.
    if (m_proxy.type() == QNetworkProxy::DefaultProxy)
        m_proxy.setType(QNetworkProxy::NoProxy);
}

QList<QNetworkProxy> BypassingProxyFactory::queryProxy(const QNetworkProxyQuery& query)
{
    if (m_proxy.type() != QNetworkProxy::NoProxy && systemBypasses(query))
        return { QNetworkProxy(QNetworkProxy::NoProxy) };
    return { m_proxy };
}

bool BypassingProxyFactory::systemBypasses(const QNetworkProxyQuery& query)
{
    if (query.peerHostName().isEmpty())
        return false;
    if (!isDirect(QNetworkProxyFactory::systemProxyForQuery(query)))
        return false;

    // Direct for this host may only mean that the system has no proxy at all;
    // then a proxy the application chose applies everywhere.
    QNetworkProxyQuery probe(query);
    probe.setPeerHostName(probeUrl().host());
    return !isDirect(QNetworkProxyFactory::systemProxyForQuery(probe));
}

QUrl BypassingProxyFactory::probeUrl()
{
    return QUrl(QStringLiteral("http://www.example.com/"));
}
