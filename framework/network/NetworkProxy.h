#pragma once

#include "base/VelkitObject.h"

#include <QNetworkProxy>
#include <QUrl>

// The process-wide proxy of all the application's network traffic. Its type
// and URL are views of Qt's application proxy: every read asks Qt, every
// write changes the proxy of all later connections. Made, it takes the proxy
// the system prescribes for web traffic, keeping the system's bypass list.
class NetworkProxy : public VelkitObject
{
    Q_OBJECT

    Q_PROPERTY(ProxyType type READ type WRITE setType NOTIFY typeChanged)
    Q_PROPERTY(QUrl url READ url WRITE setUrl NOTIFY urlChanged)

public:
    // The values of Qt's proxy types.
    enum ProxyType {
        DefaultProxy = QNetworkProxy::DefaultProxy,
        Socks5Proxy = QNetworkProxy::Socks5Proxy,
        NoProxy = QNetworkProxy::NoProxy,
        HttpProxy = QNetworkProxy::HttpProxy,
        HttpCachingProxy = QNetworkProxy::HttpCachingProxy,
        FtpCachingProxy = QNetworkProxy::FtpCachingProxy,
    };
    Q_ENUM(ProxyType)

    explicit NetworkProxy(QObject* parent = nullptr);

    ProxyType type() const;
    void setType(ProxyType type);
    // Scheme "http" with the proxy's host, port, user name and password.
    QUrl url() const;
    void setUrl(const QUrl& url);

    void setSystemProxy();

signals:
    void typeChanged();
    void urlChanged();

private:
    static void apply(const QNetworkProxy& proxy);
};
