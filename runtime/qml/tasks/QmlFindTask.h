#pragma once

#include "core/QmlEnums.h"
#include "tasks/QmlServiceTask.h"
#include "tasks/QmlTaskOperation.h"

#include "core/ServiceError.h"
#include "tasks/FindTask.h"

#include <QList>
#include <QVariantList>

#include <memory>

class QmlServiceError;

namespace VexaRuntimeQt {
class FindResult;
} // namespace VexaRuntimeQt

// Searches the layers of a map service for a text. One operation with its
// status, results and error, which change together with
// findTaskStatusChanged; a second execute while one runs is refused. A new
// url or credentials replaces the public task: a find running on the old one
// ends Errored ("Request cancelled"), and nothing the old task answers later
// is taken.
class QmlFindTask : public QmlServiceTask<QmlFindTask, VexaRuntimeQt::FindTask>
{
    Q_OBJECT
    Q_PROPERTY(QString url READ url WRITE setUrl NOTIFY urlChanged)
    Q_PROPERTY(QmlUserCredentials* credentials READ credentials WRITE setCredentials NOTIFY credentialsChanged)
    Q_PROPERTY(QVariantList findResults READ findResults NOTIFY findTaskStatusChanged)
    Q_PROPERTY(QmlServiceError* findError READ findError NOTIFY findTaskStatusChanged)
    Q_PROPERTY(QmlEnums::FindTaskStatus findTaskStatus READ findTaskStatus NOTIFY findTaskStatusChanged)

public:
    explicit QmlFindTask(QObject* parent = nullptr);

    // New FindResult objects sharing the stored results, in the order found.
    QVariantList findResults() const;
    QmlServiceError* findError() const;
    QmlEnums::FindTaskStatus findTaskStatus() const;

    // FindParameters, or a script map read as the request's JSON.
    Q_INVOKABLE void execute(const QVariant& parameters);

signals:
    void urlChanged();
    void credentialsChanged();
    void findTaskStatusChanged();

private slots:
    void onFindTaskComplete(const QList<VexaRuntimeQt::FindResult*>& findResults);
    void onFindTaskError(const VexaRuntimeQt::ServiceError& error);

private:
    friend QmlServiceTask;
    void connectTask();
    void cancelOperations();

    QmlTaskOperation m_find;
    QList<std::shared_ptr<VexaRuntimeQt::FindResult>> m_results;
};
