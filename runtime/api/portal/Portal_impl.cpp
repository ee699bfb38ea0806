#include "portal/Portal_impl.h"

#include "network/IdentityManager.h"
#include "network/UserCredentials.h"
#include "network/runtime_proxy.h"
#include "portal/Portal_task_impl.h"
#include "portal/portal_defaults.h"

#include <QAuthenticator>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace VexaRuntimeQt {

Portal_impl::Portal_impl(QObject* parent)
    : Object_impl(parent)
    , url(configured_default_portal_url())
    , own_credentials(new UserCredentials(this))
    , credentials(own_credentials)
    , access_manager(new QNetworkAccessManager())
{
    connect(access_manager, &QNetworkAccessManager::sslErrors, this, &Portal_impl::ssl_errors);
    // The application decides about certificates in one place for every
    // network stack; across threads it answers before the reply goes on.
    IdentityManager* identity = IdentityManager::instance();
    connect(access_manager, &QNetworkAccessManager::sslErrors, identity, &IdentityManager::sslErrors,
        identity->thread() == thread() ? Qt::AutoConnection : Qt::BlockingQueuedConnection);
    connect(access_manager, &QNetworkAccessManager::finished, this, &Portal_impl::on_finished);
    connect(access_manager, &QNetworkAccessManager::authenticationRequired, this,
        &Portal_impl::on_authentication_request);
    const QNetworkProxy proxy = runtimeProxy();
    if (!proxy.hostName().isEmpty()) {
        access_manager->setProxy(proxy);
        if (!proxy.user().isEmpty() || !proxy.password().isEmpty())
            connect(access_manager, &QNetworkAccessManager::proxyAuthenticationRequired, this,
                &Portal_impl::on_proxy_authentication_required);
    }
}

Portal_impl::~Portal_impl()
{
    // Replies still in flight end with the manager, after their tasks.
    access_manager->deleteLater();
}

void Portal_impl::on_finished(QNetworkReply* reply)
{
    auto* task = qobject_cast<Portal_task_impl*>(reply->request().originatingObject());
    if (!task) {
        reply->deleteLater();
        return;
    }
    task->on_finished(access_manager, reply);
}

void Portal_impl::on_authentication_request(QNetworkReply* reply, QAuthenticator* authenticator)
{
    // The password is the portal's: it goes to the portal's own host and
    // port, over https, and to no redirect target or other server.
    const QUrl asked = reply->url();
    // A portal named without a port is reached on the https default.
    const int own_port = url.port() == -1 ? 443 : url.port();
    const bool own_host = asked.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0
        && asked.host().compare(url.host(), Qt::CaseInsensitive) == 0 && asked.port(443) == own_port;
    if (!own_host || !credentials)
        return;
    authenticator->setUser(credentials->userName());
    authenticator->setPassword(credentials->password());
}

void Portal_impl::on_proxy_authentication_required(const QNetworkProxy&, QAuthenticator* authenticator)
{
    const QNetworkProxy proxy = runtimeProxy();
    authenticator->setUser(proxy.user());
    authenticator->setPassword(proxy.password());
}

} // namespace VexaRuntimeQt
