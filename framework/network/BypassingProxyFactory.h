#pragma once

#include <QNetworkProxy>
#include <QNetworkProxyFactory>

// The application's proxy for every connection, except to the hosts that the
// system's proxy settings exempt (its bypass list, such as "no_proxy"): those
// go direct, as they would with the system's own configuration.
class BypassingProxyFactory : public QNetworkProxyFactory
{
public:
    explicit BypassingProxyFactory(const QNetworkProxy& proxy);

    QList<QNetworkProxy> queryProxy(const QNetworkProxyQuery& query) override;

    // The system would send traffic to web hosts through a proxy, but not this
    // query's traffic.
    static bool systemBypasses(const QNetworkProxyQuery& query);

    // An http address the system is asked about to learn its web proxy; it is
    // never contacted.
    static QUrl probeUrl();

private:
    QNetworkProxy m_proxy;
};
