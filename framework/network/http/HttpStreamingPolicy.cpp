#include "HttpStreamingPolicy.h"

#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkProxyFactory>
#include <QUrl>

bool HttpStreamingPolicy::streams(const QUrl& url, const QByteArray& method, qint64 bodySize, bool hasCredentials,
    bool proxyChallenged, QNetworkAccessManager* manager, QNetworkProxy* proxy, bool ownConnection)
{
    const QString scheme = url.scheme();
    if ((bodySize < kStreamingThreshold && !ownConnection) || method == "HEAD"
        || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return false;
    // Challenges are answered by the manager, which also owns credentials
    // given in the address.
    if (hasCredentials || !url.userInfo().isEmpty())
        return false;
    // The manager may turn the address into https by a host's policy.
    if (manager->isStrictTransportSecurityEnabled())
        return false;
    *proxy = manager->proxy();
    if (proxy->type() == QNetworkProxy::DefaultProxy) {
        const QNetworkProxyQuery query(url);
        const QList<QNetworkProxy> proxies = manager->proxyFactory() ? manager->proxyFactory()->queryProxy(query)
                                                                     : QNetworkProxyFactory::proxyForQuery(query);
        *proxy = proxies.value(0, QNetworkProxy(QNetworkProxy::NoProxy));
    }
    if (proxy->type() == QNetworkProxy::NoProxy)
        return true;
    if (proxyChallenged)
        return false;
    // A proxy that asks for credentials, and one of another kind, stays with
    // the manager, which answers its challenges (Basic, Digest, NTLM) and
    // speaks its protocol.
    return proxy->type() == QNetworkProxy::HttpProxy && proxy->user().isEmpty() && proxy->password().isEmpty();
}
