#pragma once

#include <QNetworkAccessManager>

#include <atomic>

namespace VexaRuntimeQt {

// The access manager of the runtime's network stack. Every transfer it
// starts ends by the transfer deadline (transfer_deadline_ms), since a
// server that drips a byte now and then never trips the inactivity timeout;
// after abort_all every transfer, running or started later, ends at once.
// Either way the reply finishes with OperationCanceledError, the network
// error its callers already answer.
class Runtime_access_manager : public QNetworkAccessManager
{
public:
    using QNetworkAccessManager::QNetworkAccessManager;

    // Safe from any thread; the replies are aborted in the manager's.
    void abort_all();
    bool is_aborted() const { return m_aborted.load(); }

protected:
    QNetworkReply* createRequest(Operation operation, const QNetworkRequest& request, QIODevice* body) override;

private:
    void abort_running();

    std::atomic<bool> m_aborted { false };
};

} // namespace VexaRuntimeQt
