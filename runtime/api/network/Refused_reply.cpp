#include "network/Refused_reply.h"

namespace VexaRuntimeQt {

Refused_reply::Refused_reply(
    QNetworkAccessManager::Operation operation, const QNetworkRequest& request, QObject* parent)
    : QNetworkReply(parent)
{
    setRequest(request);
    setUrl(request.url());
    setOperation(operation);
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    setError(OperationCanceledError, tr("Operation canceled"));
    setFinished(true);
    // Queued: the caller connects to the reply only after it was made.
    QMetaObject::invokeMethod(
        this,
        [this] {
            emit errorOccurred(error());
            emit finished();
        },
        Qt::QueuedConnection);
}

} // namespace VexaRuntimeQt
