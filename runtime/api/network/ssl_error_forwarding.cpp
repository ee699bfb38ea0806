#include "network/ssl_error_forwarding.h"

#include "network/IdentityManager.h"

#include <QCoreApplication>
#include <QEvent>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QThread>

namespace VexaRuntimeQt {

void forward_ssl_errors(QNetworkAccessManager* access_manager)
{
    IdentityManager* identity = IdentityManager::instance();
    QObject::connect(access_manager, &QNetworkAccessManager::sslErrors, identity, &IdentityManager::sslErrors,
        identity->thread() == access_manager->thread() ? Qt::DirectConnection : Qt::BlockingQueuedConnection);
}

void wait_for_network_thread(QThread* thread)
{
    if (thread == QThread::currentThread())
        return;
    IdentityManager* identity = IdentityManager::instance();
    if (identity->thread() != QThread::currentThread()) {
        thread->wait();
        return;
    }
    // Only the identity manager's queued calls are delivered here, nothing
    // else of this thread's queue runs inside a destructor.
    while (!thread->wait(20))
        QCoreApplication::sendPostedEvents(identity, QEvent::MetaCall);
}

} // namespace VexaRuntimeQt
