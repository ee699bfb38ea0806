#include "network/Runtime_access_manager.h"

#include "network/Refused_reply.h"
#include "network/transfer_timeout_setting.h"

#include <QNetworkReply>
#include <QTimer>

namespace VexaRuntimeQt {

void Runtime_access_manager::abort_all()
{
    m_aborted.store(true);
    QMetaObject::invokeMethod(
        this, [this] { abort_running(); }, Qt::QueuedConnection);
}

void Runtime_access_manager::abort_running()
{
    for (QNetworkReply* reply : findChildren<QNetworkReply*>(QString(), Qt::FindDirectChildrenOnly))
        if (reply->isRunning())
            reply->abort();
}

QNetworkReply* Runtime_access_manager::createRequest(
    Operation operation, const QNetworkRequest& request, QIODevice* body)
{
    // Nothing goes out once aborted: the owner is ending its work.
    if (m_aborted.load())
        return new Refused_reply(operation, request, this);
    QNetworkReply* reply = QNetworkAccessManager::createRequest(operation, request, body);
    // Aborted while the request was being made: queued, since the caller
    // connects to the reply only after this returns.
    if (m_aborted.load()) {
        QMetaObject::invokeMethod(reply, &QNetworkReply::abort, Qt::QueuedConnection);
        return reply;
    }
    if (request.attribute(no_deadline_attribute).toBool())
        return reply;
    auto* deadline = new QTimer(reply);
    deadline->setSingleShot(true);
    connect(deadline, &QTimer::timeout, reply, &QNetworkReply::abort);
    connect(reply, &QNetworkReply::finished, deadline, &QTimer::stop);
    deadline->start(transfer_deadline_ms());
    return reply;
}

} // namespace VexaRuntimeQt
