#pragma once

#include "core/Object.h"
#include "core/ServiceError.h"
#include "tasks/IdentifyParameters.h"
#include "tasks/IdentifyResult.h"

#include <QList>
#include <QString>

namespace VexaRuntimeQt {

class Identify_task_impl;
class UserCredentials;

// Asks a map service which features lie at a place ("/identify"). The
// results come without Qt parent: the receiver of identifyTaskComplete owns
// them. Destroying the task waits for its running requests.
class IdentifyTask : public Object
{
    Q_OBJECT

public:
    explicit IdentifyTask(QObject* parent = nullptr);
    ~IdentifyTask() override;

    QString url() const;
    void setUrl(const QString& url);
    UserCredentials* credentials() const;
    // Used by the requests started after the call; not owned.
    void setCredentials(UserCredentials* credentials);

    // In the background, over a copy of the parameters.
    void executeAsync(const IdentifyParameters& parameters);

signals:
    void identifyTaskComplete(const QList<VexaRuntimeQt::IdentifyResult*>& results);
    void identifyTaskError(const VexaRuntimeQt::ServiceError& error);

private:
    Identify_task_impl* m_impl;
};

} // namespace VexaRuntimeQt
