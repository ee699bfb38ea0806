/*
 * Runs service-area solves for scripts and reports their outcome. solve() unwraps the parameters
 * and lets the base's startSolve() decide whether the public task is started; the task's two
 * signals then come back to the slots here, which pass the outcome to completeSolve() or
 * failSolve(). Scripts afterwards pick up the result through solveResult(), which wraps the shared
 * m_result.
 */
#include "routing/QmlServiceAreaTask.h"

#include "routing/QmlServiceAreaResult.h"
#include "routing/QmlServiceAreaTaskParameters.h"

#include "routing/ServiceAreaTaskParameters.h"

using VexaRuntimeQt::ServiceAreaTask;

// The first public task is connected here, as every later one is: a solve
// before any url write ends rather than stay in progress.
QmlServiceAreaTask::QmlServiceAreaTask(QObject* parent)
    : QmlNAServiceTask(parent)
{
    // Registers the pointer types under these names, so that they can travel in a QVariant or a
    // queued signal.
    qRegisterMetaType<VexaRuntimeQt::ServiceAreaResult*>("VexaRuntimeQt::ServiceAreaResult*");
    qRegisterMetaType<QmlServiceAreaResult*>("QmlServiceAreaResult*");
    qRegisterMetaType<QmlServiceAreaTaskParameters*>("QmlServiceAreaTaskParameters*");
    replaceTask(new ServiceAreaTask(this));
}

QmlServiceAreaTask::~QmlServiceAreaTask() = default;

// Connects whatever m_task points to at this moment, so m_task must be set first. Call it once per
// task: a second call would run each slot twice per signal.
void QmlServiceAreaTask::connectTask()
{
    connect(m_task, &ServiceAreaTask::serviceAreaTaskComplete, this, &QmlServiceAreaTask::onServiceAreaTaskComplete);
    connect(m_task, &ServiceAreaTask::serviceAreaTaskError, this, &QmlServiceAreaTask::onServiceAreaTaskError);
}

QmlServiceAreaTaskParameters* QmlServiceAreaTask::defaultParameters() const
{
    // With no task the wrapper is built around null, so a script still gets an object and not
    // null.
    auto* wrapper = new QmlServiceAreaTaskParameters(m_task ? m_task->defaultParameters() : nullptr, nullptr);
    QQmlEngine::setObjectOwnership(wrapper, QQmlEngine::JavaScriptOwnership);
    return wrapper;
}

QmlServiceAreaResult* QmlServiceAreaTask::solveResult() const
{
    if (!m_result)
        return nullptr;
    // The wrapper shares m_result, so when the engine collects it, the result lives on for as long
    // as the task holds it.
    auto* result = new QmlServiceAreaResult(m_result, nullptr);
    QQmlEngine::setObjectOwnership(result, QQmlEngine::JavaScriptOwnership);
    return result;
}

void QmlServiceAreaTask::solve(QmlServiceAreaTaskParameters* parameters)
{
    VexaRuntimeQt::ServiceAreaTaskParameters* rtParameters
        = parameters ? parameters->serviceAreaTaskParameters() : nullptr;
    // startSolve() is called even when there is nothing to solve with: solve(null) leaves
    // rtParameters null and passes false. The public task is reached only if it returns true, so
    // the base's bookkeeping comes before any signal from the task.
    if (startSolve(Q_FUNC_INFO, rtParameters && m_task))
        m_task->solve(rtParameters);
}

void QmlServiceAreaTask::onServiceAreaTaskComplete(VexaRuntimeQt::ServiceAreaResult* result)
{
    qCDebug(qmlNACategory) << Q_FUNC_INFO << result;
    completeSolve(result);
}

void QmlServiceAreaTask::onServiceAreaTaskError(const VexaRuntimeQt::ServiceError& error)
{
    failSolve(Q_FUNC_INFO, error);
}
