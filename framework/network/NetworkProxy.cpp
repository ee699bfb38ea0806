/*
 * Reads and changes the application proxy that Qt holds for the whole process; the object itself
 * stores no proxy. Each setter copies the current proxy, alters its own fields and installs the
 * result through apply(), so type and URL can be set in either order.
 */
#include "NetworkProxy.h"

#include "BypassingProxyFactory.h"
#include "base/VelkitLogging.h"

#include <QNetworkProxyFactory>

NetworkProxy::NetworkProxy(QObject* parent)
    : VelkitObject(parent)
{
    setSystemProxy();
}

NetworkProxy::ProxyType NetworkProxy::type() const
{
    const auto type = static_cast<ProxyType>(QNetworkProxy::applicationProxy().type());
    qCDebug(velkitNetworkCategory) << Q_FUNC_INFO << type;
    return type;
}

void NetworkProxy::setType(ProxyType type)
{
    QNetworkProxy proxy = QNetworkProxy::applicationProxy();
    proxy.setType(static_cast<QNetworkProxy::ProxyType>(type));
    apply(proxy);
    emit typeChanged();
}

QUrl NetworkProxy::url() const
{
    const QNetworkProxy proxy = QNetworkProxy::applicationProxy();
    QUrl url;
    url.setScheme(QStringLiteral("http"));
    url.setHost(proxy.hostName());
    // Port 0 stands for a proxy written without a port.
    if (proxy.port() > 0)
        url.setPort(proxy.port());
    url.setUserName(proxy.user());
    url.setPassword(proxy.password());
    return url;
}

// The URL's scheme is ignored; the kind of proxy comes from setType(). Parts are stored decoded,
// so a password written "p%40ss" is used as "p@ss".
void NetworkProxy::setUrl(const QUrl& url)
{
    QNetworkProxy proxy = QNetworkProxy::applicationProxy();
    proxy.setHostName(url.host(QUrl::FullyDecoded));
    // QUrl reports a missing port as -1, which is stored as 0 and which url() leaves out again.
    proxy.setPort(url.port() > 0 ? static_cast<quint16>(url.port()) : 0);
    proxy.setUser(url.userName(QUrl::FullyDecoded));
    proxy.setPassword(url.password(QUrl::FullyDecoded));
    apply(proxy);
    emit urlChanged();
}

void NetworkProxy::setSystemProxy()
{
    qCDebug(velkitNetworkCategory) << Q_FUNC_INFO;

    // From here on this object's proxy decides, starting from none.
    apply(QNetworkProxy(QNetworkProxy::NoProxy));

    const QList<QNetworkProxy> proxies
        = QNetworkProxyFactory::systemProxyForQuery(QNetworkProxyQuery(BypassingProxyFactory::probeUrl()));
    // Entries of other kinds, such as SOCKS or "no proxy", are skipped; if none is accepted, the
    // NoProxy set above stays.
    for (const QNetworkProxy& proxy : proxies) {
        qCDebug(velkitNetworkCategory) << Q_FUNC_INFO << proxy;
        if (proxy.type() != QNetworkProxy::DefaultProxy && proxy.type() != QNetworkProxy::HttpProxy
            && proxy.type() != QNetworkProxy::HttpCachingProxy)
            continue;

        QUrl url;
        url.setScheme(QStringLiteral("http"));
        url.setHost(proxy.hostName());
        url.setPort(proxy.port());
        url.setUserName(proxy.user());
        url.setPassword(proxy.password());
        qCDebug(velkitNetworkCategory) << Q_FUNC_INFO << url.toString(QUrl::RemovePassword);

        // Caching proxies are entered as HttpProxy too. Both setters emit their change signals.
        setType(HttpProxy);
        setUrl(url);
    }
}

// Static, because the proxy belongs to the process and not to this object.
void NetworkProxy::apply(const QNetworkProxy& proxy)
{
    // Qt takes ownership of the factory and deletes the one it replaces.
    QNetworkProxyFactory::setApplicationProxyFactory(new BypassingProxyFactory(proxy));
}
