/*
 * Runs one find at a time and turns its answer into script objects. A call to execute claims
 * m_find before it starts the public task, which later answers through one of two slots that
 * record the outcome and emit findTaskStatusChanged. The results stay shared with this object, so
 * every read can build new wrappers over them.
 */
#include "tasks/QmlFindTask.h"

#include "core/QmlLogging.h"
#include "geometry/QmlScriptOwned.h"
#include "tasks/QmlFindParameters.h"
#include "tasks/QmlFindResult.h"
#include "values/QmlServiceError.h"

#include "tasks/FindResult.h"

using VexaRuntimeQt::FindResult;
using VexaRuntimeQt::FindTask;
using VexaRuntimeQt::ServiceError;

QmlFindTask::QmlFindTask(QObject* parent)
    : QmlServiceTask(parent)
{
    connectTask();
}

void QmlFindTask::connectTask()
{
    connect(m_task, &FindTask::findTaskComplete, this, &QmlFindTask::onFindTaskComplete);
    connect(m_task, &FindTask::findTaskError, this, &QmlFindTask::onFindTaskError);
}

void QmlFindTask::cancelOperations()
{
    if (m_find.cancel())
        emit findTaskStatusChanged();
}

QVariantList QmlFindTask::findResults() const
{
    QVariantList results;
    results.reserve(m_results.size());
    for (const auto& result : m_results)
        results.append(QVariant::fromValue<QObject*>(qmlScriptOwned(new QmlFindResult(result, nullptr))));
    return results;
}

QmlServiceError* QmlFindTask::findError() const
{
    return qmlScriptOwned(new QmlServiceError(m_find.error(), nullptr));
}

QmlEnums::FindTaskStatus QmlFindTask::findTaskStatus() const
{
    return static_cast<QmlEnums::FindTaskStatus>(m_find.status());
}

void QmlFindTask::execute(const QVariant& parameters)
{
    // Claimed before the task starts, so a refused call sends nothing and emits nothing.
    if (!m_find.start(Q_FUNC_INFO, "find"))
        return;
    m_task->executeAsync(QmlFindParameters::parametersFromVariant(parameters));
    emit findTaskStatusChanged();
}

void QmlFindTask::onFindTaskComplete(const QList<FindResult*>& findResults)
{
    qCDebug(qmlTaskCategory) << Q_FUNC_INFO << findResults.size();
    // The receiver owns the results: those of a replaced task go at once.
    QList<std::shared_ptr<FindResult>> results;
    results.reserve(findResults.size());
    for (FindResult* result : findResults) {
        if (result)
            results.append(std::shared_ptr<FindResult>(result));
    }
    // Tested only after the loop has taken ownership: returning earlier would leak the raw
    // pointers.
    if (!fromCurrentTask())
        return;
    // Stored before the status changes, so a script reacting to the signal reads the new list.
    m_results = std::move(results);
    m_find.complete();
    emit findTaskStatusChanged();
}

void QmlFindTask::onFindTaskError(const ServiceError& error)
{
    qCDebug(qmlTaskCategory) << Q_FUNC_INFO << error.message();
    if (!fromCurrentTask())
        return;
    // m_results is left alone, so findResults still gives what the last completed find stored.
    m_find.fail(error);
    emit findTaskStatusChanged();
}
