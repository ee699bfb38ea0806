/*
 * Runs identify requests for QML and keeps the latest results, error and status. m_task only holds
 * the address and credentials; each execute() copies them to a task of its own, so runs may
 * overlap. Answers come back with their request number, and takes() drops those overtaken by a
 * newer one. Results or error are stored before the status signal, so a handler reads the new
 * state.
 */
#include "tasks/QmlIdentifyTask.h"

#include "core/QmlLogRedaction.h"
#include "core/QmlLogging.h"
#include "geometry/QmlScriptOwned.h"
#include "tasks/QmlIdentifyParameters.h"
#include "tasks/QmlIdentifyResult.h"
#include "tasks/QmlTaskOperation.h"
#include "values/QmlServiceError.h"
#include "values/QmlUserCredentials.h"

#include "network/UserCredentials.h"
#include "tasks/IdentifyResult.h"
#include "tasks/IdentifyTask.h"

#include <QUrl>

using VexaRuntimeQt::IdentifyResult;
using VexaRuntimeQt::IdentifyTask;
using VexaRuntimeQt::ServiceError;
using VexaRuntimeQt::UserCredentials;

QmlIdentifyTask::QmlIdentifyTask(QObject* parent)
    : QmlObject(parent)
    , m_task(new IdentifyTask(this))
{
}

QmlIdentifyTask::~QmlIdentifyTask()
{
    QmlTaskOperation::deleteTasksNewestFirst<IdentifyTask>(this);
}

QString QmlIdentifyTask::url() const
{
    return m_task->url();
}

void QmlIdentifyTask::setUrl(const QString& url)
{
    if (url == m_task->url())
        return;
    qCDebug(qmlTaskCategory) << Q_FUNC_INFO << QmlLogRedaction::shownUrl(QUrl(url));
    m_task->setUrl(url);
    emit urlChanged();
}

QmlUserCredentials* QmlIdentifyTask::credentials() const
{
    return QmlUserCredentials::create(m_task->credentials(), nullptr);
}

void QmlIdentifyTask::setCredentials(QmlUserCredentials* credentials)
{
    // Null is only warned about; the write and the signal still follow.
    if (!credentials)
        warnNullValue("credentials");
    m_task->setCredentials(QmlTaskOperation::adoptCredentials(credentials, this));
    emit credentialsChanged();
}

QVariantList QmlIdentifyTask::identifyResult() const
{
    QVariantList results;
    results.reserve(m_results.size());
    // Each wrapper shares ownership of its result, so one still held by a script stays readable
    // after a newer answer replaces m_results. A null result becomes an invalid variant, which
    // keeps the positions of the others.
    for (const auto& result : m_results) {
        results.append(result ? QVariant::fromValue<QObject*>(qmlScriptOwned(new QmlIdentifyResult(result, nullptr)))
                              : QVariant());
    }
    return results;
}

QmlServiceError* QmlIdentifyTask::identifyError() const
{
    return qmlScriptOwned(new QmlServiceError(m_error, nullptr));
}

QmlEnums::IdentifyTaskStatus QmlIdentifyTask::identifyTaskStatus() const
{
    return static_cast<QmlEnums::IdentifyTaskStatus>(m_status);
}

void QmlIdentifyTask::execute(const QVariant& parameters)
{
    qCDebug(qmlTaskCategory) << Q_FUNC_INFO << parameters;
    const quint64 request = ++m_started;
    auto* run = new IdentifyTask(this);
    // Copied at the start, so a later setUrl() does not redirect a run already under way.
    run->setUrl(m_task->url());
    run->setCredentials(m_task->credentials());
    connect(run, &IdentifyTask::identifyTaskComplete, this,
        [this, run, request](const QList<IdentifyResult*>& results) {
            // The run is still emitting this signal, so it must not be deleted before control has
            // returned to the event loop.
            run->deleteLater();
            onIdentifyTaskComplete(request, results);
        });
    connect(run, &IdentifyTask::identifyTaskError, this, [this, run, request](const ServiceError& error) {
        run->deleteLater();
        onIdentifyTaskError(request, error);
    });
    run->executeAsync(QmlIdentifyParameters::parametersFromVariant(parameters));
}

bool QmlIdentifyTask::takes(quint64 request)
{
    // If request 2 answers before request 1, m_answered is 2 and the late 1 is refused, be it a
    // success or an error. Answers arriving in order are both taken.
    if (request < m_answered)
        return false;
    m_answered = request;
    return true;
}

void QmlIdentifyTask::onIdentifyTaskComplete(quint64 request, const QList<IdentifyResult*>& identifyResults)
{
    qCDebug(qmlTaskCategory) << Q_FUNC_INFO << identifyResults.size();
    // The receiver owns the results: those of an older answer go at once.
    QList<std::shared_ptr<IdentifyResult>> results;
    results.reserve(identifyResults.size());
    for (IdentifyResult* result : identifyResults)
        results.append(std::shared_ptr<IdentifyResult>(result));
    if (!takes(request))
        return;
    m_results = std::move(results);
    m_status = QmlTaskOperation::Completed;
    emit identifyTaskStatusChanged();
}

void QmlIdentifyTask::onIdentifyTaskError(quint64 request, const ServiceError& error)
{
    qCDebug(qmlTaskCategory) << Q_FUNC_INFO << error.message();
    if (!takes(request))
        return;
    // m_results stays as it was, so after a failure QML still reads the results of the last
    // success; the status tells which answer came last.
    m_error = error;
    m_status = QmlTaskOperation::Errored;
    emit identifyTaskStatusChanged();
}
