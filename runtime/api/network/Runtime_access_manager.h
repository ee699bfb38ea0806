#pragma once

#include <QNetworkAccessManager>
#include <QNetworkRequest>

#include <atomic>

namespace VexaRuntimeQt {

// The access manager of the runtime's network stack. Every transfer it
// starts ends by the transfer deadline (transfer_deadline_ms), since a
// server that drips a byte now and then never trips the inactivity timeout;
// after abort_all every running transfer ends at once, and a request made
// later is not sent.
// Either way the reply finishes with OperationCanceledError, the network
// error its callers already answer. A file download has no deadline: a
// large file takes as long as the line needs, and its owner cancels it.
class Runtime_access_manager : public QNetworkAccessManager
{
public:
    using QNetworkAccessManager::QNetworkAccessManager;

    // Set (true) on the request of a file download.
    static constexpr QNetworkRequest::Attribute no_deadline_attribute = QNetworkRequest::User;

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
