#pragma once

#include "core/Object.h"
#include "core/ServiceError.h"
#include "tasks/FindParameters.h"
#include "tasks/FindResult.h"

#include <QList>
#include <QString>

namespace VexaRuntimeQt {

class Find_task_impl;
class UserCredentials;

// Searches the attribute values of a map service's layers for a text
// ("/find"). The results come without Qt parent: the receiver of
// findTaskComplete owns them. Destroying the task waits for its requests.
class FindTask : public Object
{
    Q_OBJECT

public:
    // Credentials null: the task makes its own.
    FindTask(const QString& url, UserCredentials* credentials, QObject* parent = nullptr);
    explicit FindTask(QObject* parent = nullptr);
    ~FindTask() override;

    QString url() const;
    UserCredentials* credentials() const;

    // In the background, over a copy of the parameters; parameters at their
    // defaults give findTaskError without a request.
    void executeAsync(const FindParameters& parameters);

signals:
    void findTaskComplete(const QList<VexaRuntimeQt::FindResult*>& results);
    void findTaskError(const VexaRuntimeQt::ServiceError& error);

private:
    void connect_impl();

    Find_task_impl* m_impl;
};

} // namespace VexaRuntimeQt
