#pragma once

#include "core/Future_synchronizer.h"
#include "network/Running_requests.h"
#include "core/Object_impl.h"
#include "core/ServiceError.h"
#include "tasks/FindParameters.h"

#include <QList>
#include <QString>
#include <QUrl>

namespace VexaRuntimeQt {

class FindResult;
class UserCredentials;

// The work of a FindTask: "/find" requests of one map service on Qt's global
// pool. Its destruction waits for them.
class Find_task_impl : public Object_impl
{
    Q_OBJECT

public:
    // Credentials null: the task makes its own, as its child.
    Find_task_impl(const QString& url, UserCredentials* credentials, QObject* parent);
    explicit Find_task_impl(QObject* parent);
    ~Find_task_impl() override;

    QString url() const { return url_; }
    UserCredentials* credentials() const { return credentials_; }

    void execute_async(const FindParameters& parameters);
    // The worker: the results (without Qt parent), empty after the error
    // signal (parameters at their defaults make no request).
    QList<FindResult*> run_find(const FindParameters& parameters, bool move_result);

    // "<url>/find" (not doubled) with the request map in key order.
    QUrl find_url(const FindParameters& parameters) const;

signals:
    void find_task_complete(const QList<VexaRuntimeQt::FindResult*>& results);
    void find_task_error(const VexaRuntimeQt::ServiceError& error);

private:
    const QString url_;
    UserCredentials* credentials_;
    Running_requests requests_;
    Future_synchronizer futures_;
};

} // namespace VexaRuntimeQt
