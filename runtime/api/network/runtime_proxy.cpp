#include "network/runtime_proxy.h"

#include "network/UserCredentials.h"

#include <mutex>

namespace VexaRuntimeQt {

namespace {

struct Runtime_proxy_store
{
    std::mutex lock;
    QNetworkProxy proxy;
};

// Never destroyed: a network thread may still read it while the process
// exits.
Runtime_proxy_store& proxy_store()
{
    static Runtime_proxy_store& store = *new Runtime_proxy_store;
    return store;
}

} // namespace

QNetworkProxy runtimeProxy()
{
    Runtime_proxy_store& store = proxy_store();
    std::lock_guard<std::mutex> lock(store.lock);
    return store.proxy;
}

void setupProxy(const QString& url, QNetworkProxy::ProxyType type, UserCredentials* credentials)
{
    const int separator = url.indexOf(QLatin1String("://"));
    const int host_start = separator == -1 ? 0 : separator + 3;
    const int colon = url.indexOf(QLatin1Char(':'), host_start);
    const QString host = colon == -1 ? url.mid(host_start) : url.mid(host_start, colon - host_start);
    bool number = false;
    const quint16 port = colon == -1 ? 0 : url.mid(colon + 1).toUShort(&number);

    QString user;
    QString password;
    if (credentials) {
        user = credentials->userName();
        password = credentials->password();
    }

    Runtime_proxy_store& store = proxy_store();
    std::lock_guard<std::mutex> lock(store.lock);
    store.proxy.setHostName(host);
    store.proxy.setPort(number ? port : 0);
    store.proxy.setType(type);
    if (credentials) {
        store.proxy.setUser(user);
        store.proxy.setPassword(password);
    }
}

} // namespace VexaRuntimeQt
