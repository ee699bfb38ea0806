#include "routing/QmlServiceAreaTask.h"

#include "core/QmlLogging.h"
#include "routing/QmlServiceAreaResult.h"
#include "routing/QmlServiceAreaTaskParameters.h"
#include "values/QmlServiceError.h"
#include "values/QmlUserCredentials.h"

#include "routing/ServiceAreaTaskParameters.h"

#include <QQmlEngine>

using VexaRuntimeQt::ServiceAreaTask;

// The first public task is connected here, as every later one is: a solve
// before any url write ends rather than stay in progress.
QmlServiceAreaTask::QmlServiceAreaTask(QObject* parent)
    : QmlObject(parent)
{
    qRegisterMetaType<VexaRuntimeQt::ServiceAreaResult*>("VexaRuntimeQt::ServiceAreaResult*");
    qRegisterMetaType<QmlServiceAreaResult*>("QmlServiceAreaResult*");
    qRegisterMetaType<QmlServiceAreaTaskParameters*>("QmlServiceAreaTaskParameters*");
    replaceTask(new ServiceAreaTask(this));
}

QmlServiceAreaTask::~QmlServiceAreaTask() = default;

QObject* QmlServiceAreaTask::rtObject()
{
    return m_task;
}

const QObject* QmlServiceAreaTask::rtObject() const
{
    return m_task;
}

// A running solve ends Errored ("Request cancelled"); the old task's late
// answer never reaches the wrapper.
void QmlServiceAreaTask::replaceTask(ServiceAreaTask* next)
{
    if (m_solve.cancel())
        emit solveStatusChanged();
    QmlTaskOperation::replaceTask(m_task, next, this);
    connect(m_task, &ServiceAreaTask::serviceAreaTaskComplete, this, &QmlServiceAreaTask::onServiceAreaTaskComplete);
    connect(m_task, &ServiceAreaTask::serviceAreaTaskError, this, &QmlServiceAreaTask::onServiceAreaTaskError);
}

QString QmlServiceAreaTask::url() const
{
    return m_task ? m_task->url() : QString();
}

void QmlServiceAreaTask::setUrl(const QString& url)
{
    m_credentials = QmlTaskOperation::keepCredentials(m_credentials, m_task, this);
    replaceTask(new ServiceAreaTask(url, m_credentials, this));
    emit urlChanged();
}

QmlUserCredentials* QmlServiceAreaTask::credentials() const
{
    return QmlUserCredentials::create(m_credentials, nullptr);
}

void QmlServiceAreaTask::setCredentials(QmlUserCredentials* credentials)
{
    if (!credentials || !credentials->userCredentials())
        return;
    m_credentials = credentials->userCredentials();
    replaceTask(new ServiceAreaTask(url(), m_credentials, this));
    emit credentialsChanged();
}

QmlServiceAreaTaskParameters* QmlServiceAreaTask::defaultParameters() const
{
    auto* wrapper = new QmlServiceAreaTaskParameters(m_task ? m_task->defaultParameters() : nullptr, nullptr);
    QQmlEngine::setObjectOwnership(wrapper, QQmlEngine::JavaScriptOwnership);
    return wrapper;
}

QmlServiceAreaResult* QmlServiceAreaTask::solveResult() const
{
    if (!m_result)
        return nullptr;
    auto* result = new QmlServiceAreaResult(m_result, nullptr);
    QQmlEngine::setObjectOwnership(result, QQmlEngine::JavaScriptOwnership);
    return result;
}

QmlServiceError* QmlServiceAreaTask::solveError() const
{
    auto* error = new QmlServiceError(m_solve.error(), nullptr);
    QQmlEngine::setObjectOwnership(error, QQmlEngine::JavaScriptOwnership);
    return error;
}

QmlEnums::SolveStatus QmlServiceAreaTask::solveStatus() const
{
    return static_cast<QmlEnums::SolveStatus>(m_solve.status());
}

void QmlServiceAreaTask::solve(QmlServiceAreaTaskParameters* parameters)
{
    if (m_solve.isInProgress()) {
        qCDebug(qmlNACategory).noquote() << Q_FUNC_INFO
                                         << QStringLiteral("Solve blocked. There is a solve operation currently in "
                                                           "progress.")
                + QStringLiteral(" Please try again when the current operation has completed.");
        return;
    }
    m_solve.start(Q_FUNC_INFO, "solve");
    VexaRuntimeQt::ServiceAreaTaskParameters* rtParameters
        = parameters ? parameters->serviceAreaTaskParameters() : nullptr;
    if (!rtParameters || !m_task) {
        m_solve.fail(
            VexaRuntimeQt::ServiceError(QmlEnums::CategoryParameter, QStringLiteral("Invalid parameters"), QString()));
        emit solveStatusChanged();
        return;
    }
    emit solveStatusChanged();
    m_task->solve(rtParameters);
}

void QmlServiceAreaTask::onServiceAreaTaskComplete(VexaRuntimeQt::ServiceAreaResult* result)
{
    qCDebug(qmlNACategory) << Q_FUNC_INFO << result;
    m_result.reset(result);
    m_solve.complete();
    emit solveStatusChanged();
}

void QmlServiceAreaTask::onServiceAreaTaskError(const VexaRuntimeQt::ServiceError& error)
{
    qCDebug(qmlNACategory) << Q_FUNC_INFO << error.message();
    m_solve.fail(error);
    emit solveStatusChanged();
}
