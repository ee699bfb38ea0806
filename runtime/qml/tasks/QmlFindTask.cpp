#include "tasks/QmlFindTask.h"

#include "core/QmlLogRedaction.h"
#include "core/QmlLogging.h"
#include "geometry/QmlScriptOwned.h"
#include "tasks/QmlFindParameters.h"
#include "tasks/QmlFindResult.h"
#include "values/QmlServiceError.h"
#include "values/QmlUserCredentials.h"

#include "tasks/FindResult.h"
#include "tasks/FindTask.h"

#include <QUrl>

using VexaRuntimeQt::FindResult;
using VexaRuntimeQt::FindTask;
using VexaRuntimeQt::ServiceError;
using VexaRuntimeQt::UserCredentials;

QmlFindTask::QmlFindTask(QObject* parent)
    : QmlObject(parent)
    , m_task(new FindTask(QString(), nullptr, this))
    , m_credentials(new QmlUserCredentials(m_task->credentials(), this))
{
    connectTask();
}

QmlFindTask::~QmlFindTask()
{
    if (m_task)
        disconnect(m_task, nullptr, this, nullptr);
}

void QmlFindTask::connectTask()
{
    connect(m_task, &FindTask::findTaskComplete, this, &QmlFindTask::onFindTaskComplete);
    connect(m_task, &FindTask::findTaskError, this, &QmlFindTask::onFindTaskError);
}

// What the old task still runs is never reported here: the find ends now, so
// that the next execute is not refused for good.
void QmlFindTask::replaceTask(UserCredentials* credentials)
{
    QmlTaskOperation::replaceTask(m_task, new FindTask(m_url, credentials, this), this);
    connectTask();
    if (m_find.cancel())
        emit findTaskStatusChanged();
}

void QmlFindTask::setUrl(const QString& url)
{
    if (url == m_url)
        return;
    UserCredentials* credentials = QmlTaskOperation::keepCredentials(m_task->credentials(), m_task, this);
    m_url = url;
    qCDebug(qmlTaskCategory) << Q_FUNC_INFO << QmlLogRedaction::shownUrl(QUrl(url));
    replaceTask(credentials);
    emit urlChanged();
}

QmlUserCredentials* QmlFindTask::credentials() const
{
    return QmlUserCredentials::create(m_task->credentials(), nullptr);
}

void QmlFindTask::setCredentials(QmlUserCredentials* credentials)
{
    UserCredentials* adopted = QmlTaskOperation::adoptCredentials(credentials, this);
    if (!adopted)
        return;
    m_credentials->adopt(adopted);
    replaceTask(adopted);
    emit credentialsChanged();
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
    if (sender() != m_task.data())
        return;
    m_results = std::move(results);
    m_find.complete();
    emit findTaskStatusChanged();
}

void QmlFindTask::onFindTaskError(const ServiceError& error)
{
    qCDebug(qmlTaskCategory) << Q_FUNC_INFO << error.message();
    if (sender() != m_task.data())
        return;
    m_find.fail(error);
    emit findTaskStatusChanged();
}
