#include "portal/Portal_impl.h"

#include "network/UserCredentials.h"
#include "portal/Portal_task_impl.h"
#include "portal/portal_defaults.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace VexaRuntimeQt {

Portal_impl::Portal_impl(QObject* parent)
    : Object_impl(parent)
    , url(QString(default_portal_url))
    , own_credentials(new UserCredentials(this))
    , credentials(own_credentials)
    , access_manager(new QNetworkAccessManager())
{
    connect(access_manager, &QNetworkAccessManager::sslErrors, this, &Portal_impl::ssl_errors);
    connect(access_manager, &QNetworkAccessManager::finished, this, &Portal_impl::on_finished);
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

} // namespace VexaRuntimeQt
