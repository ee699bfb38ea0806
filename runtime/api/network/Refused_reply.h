#pragma once

#include <QNetworkAccessManager>
#include <QNetworkReply>

namespace VexaRuntimeQt {

// The reply of a request made after its access manager was aborted: it goes
// nowhere and finishes, once its caller had the chance to connect to it,
// with OperationCanceledError, as an aborted transfer does. An aborted
// request that was still sent would reach the server (a job's status poll
// after its task went) and could drip there until the transfer deadline.
class Refused_reply : public QNetworkReply
{
    Q_OBJECT

public:
    Refused_reply(QNetworkAccessManager::Operation operation, const QNetworkRequest& request, QObject* parent);

    void abort() override { }
    qint64 bytesAvailable() const override { return 0; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
};

} // namespace VexaRuntimeQt
