#include "routing/QmlClosestFacilityTask.h"

#include "core/QmlLogging.h"
#include "routing/QmlClosestFacilityResult.h"
#include "routing/QmlClosestFacilityTaskParameters.h"
#include "values/QmlServiceError.h"
#include "values/QmlUserCredentials.h"

#include "routing/ClosestFacilityTaskParameters.h"

#include <QQmlEngine>

using VexaRuntimeQt::ClosestFacilityTask;

// The first public task is connected here, as every later one is: a solve
// before any url write ends rather than stay in progress.
QmlClosestFacilityTask::QmlClosestFacilityTask(QObject* parent)
    : QmlObject(parent)
{
    qRegisterMetaType<VexaRuntimeQt::ClosestFacilityResult*>("VexaRuntimeQt::ClosestFacilityResult*");
    qRegisterMetaType<QmlClosestFacilityResult*>("QmlClosestFacilityResult*");
    qRegisterMetaType<QmlClosestFacilityTaskParameters*>("QmlClosestFacilityTaskParameters*");
    replaceTask(new ClosestFacilityTask(this));
}

QmlClosestFacilityTask::~QmlClosestFacilityTask() = default;

QObject* QmlClosestFacilityTask::rtObject()
{
    return m_task;
}

const QObject* QmlClosestFacilityTask::rtObject() const
{
    return m_task;
}

// A running solve ends Errored ("Request cancelled"); the old task's late
// answer never reaches the wrapper.
void QmlClosestFacilityTask::replaceTask(ClosestFacilityTask* next)
{
    if (m_solve.cancel())
        emit solveStatusChanged();
    QmlTaskOperation::replaceTask(m_task, next, this);
    connect(m_task, &ClosestFacilityTask::closestFacilityTaskComplete, this,
        &QmlClosestFacilityTask::onClosestFacilityTaskComplete);
    connect(m_task, &ClosestFacilityTask::closestFacilityTaskError, this,
        &QmlClosestFacilityTask::onClosestFacilityTaskError);
}

QString QmlClosestFacilityTask::url() const
{
    return m_task ? m_task->url() : QString();
}

void QmlClosestFacilityTask::setUrl(const QString& url)
{
    m_credentials = QmlTaskOperation::keepCredentials(m_credentials, m_task, this);
    replaceTask(new ClosestFacilityTask(url, m_credentials, this));
    emit urlChanged();
}

QmlUserCredentials* QmlClosestFacilityTask::credentials() const
{
    return QmlUserCredentials::create(m_credentials, nullptr);
}

void QmlClosestFacilityTask::setCredentials(QmlUserCredentials* credentials)
{
    if (!credentials || !credentials->userCredentials())
        return;
    m_credentials = credentials->userCredentials();
    replaceTask(new ClosestFacilityTask(url(), m_credentials, this));
    emit credentialsChanged();
}

QmlClosestFacilityTaskParameters* QmlClosestFacilityTask::defaultParameters() const
{
    auto* wrapper = new QmlClosestFacilityTaskParameters(m_task ? m_task->defaultParameters() : nullptr, nullptr);
    QQmlEngine::setObjectOwnership(wrapper, QQmlEngine::JavaScriptOwnership);
    return wrapper;
}

QmlClosestFacilityResult* QmlClosestFacilityTask::solveResult() const
{
    if (!m_result)
        return nullptr;
    auto* result = new QmlClosestFacilityResult(m_result, nullptr);
    QQmlEngine::setObjectOwnership(result, QQmlEngine::JavaScriptOwnership);
    return result;
}

QmlServiceError* QmlClosestFacilityTask::solveError() const
{
    auto* error = new QmlServiceError(m_solve.error(), nullptr);
    QQmlEngine::setObjectOwnership(error, QQmlEngine::JavaScriptOwnership);
    return error;
}

QmlEnums::SolveStatus QmlClosestFacilityTask::solveStatus() const
{
    return static_cast<QmlEnums::SolveStatus>(m_solve.status());
}

void QmlClosestFacilityTask::solve(QmlClosestFacilityTaskParameters* parameters)
{
    if (m_solve.isInProgress()) {
        qCDebug(qmlNACategory).noquote() << Q_FUNC_INFO
                                         << QStringLiteral("Solve blocked. There is a solve operation currently in "
                                                           "progress.")
                + QStringLiteral(" Please try again when the current operation has completed.");
        return;
    }
    m_solve.start(Q_FUNC_INFO, "solve");
    VexaRuntimeQt::ClosestFacilityTaskParameters* rtParameters
        = parameters ? parameters->closestFacilityTaskParameters() : nullptr;
    if (!rtParameters || !m_task) {
        m_solve.fail(
            VexaRuntimeQt::ServiceError(QmlEnums::CategoryParameter, QStringLiteral("Invalid parameters"), QString()));
        emit solveStatusChanged();
        return;
    }
    emit solveStatusChanged();
    m_task->solve(rtParameters);
}

void QmlClosestFacilityTask::onClosestFacilityTaskComplete(VexaRuntimeQt::ClosestFacilityResult* result)
{
    qCDebug(qmlNACategory) << Q_FUNC_INFO << result;
    m_result.reset(result);
    m_solve.complete();
    emit solveStatusChanged();
}

void QmlClosestFacilityTask::onClosestFacilityTaskError(const VexaRuntimeQt::ServiceError& error)
{
    qCDebug(qmlNACategory) << Q_FUNC_INFO << error.message();
    m_solve.fail(error);
    emit solveStatusChanged();
}
