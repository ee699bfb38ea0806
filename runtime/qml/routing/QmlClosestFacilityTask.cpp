/*
 * Runs closest-facility solves for QML by joining the typed public task to the solve handling of
 * the template base. A solve goes through startSolve to the public task, whose complete or error
 * signal comes back to a slot here and ends in completeSolve or failSolve. Scripts then read the
 * outcome from solveResult.
 */
#include "routing/QmlClosestFacilityTask.h"

#include "routing/QmlClosestFacilityResult.h"
#include "routing/QmlClosestFacilityTaskParameters.h"

#include "routing/ClosestFacilityTaskParameters.h"

using VexaRuntimeQt::ClosestFacilityTask;

// The first public task is connected here, as every later one is: a solve
// before any url write ends rather than stay in progress.
QmlClosestFacilityTask::QmlClosestFacilityTask(QObject* parent)
    : QmlNAServiceTask(parent)
{
    // Registers the pointer types by name, so that they can travel in QVariants and queued signal
    // arguments.
    qRegisterMetaType<VexaRuntimeQt::ClosestFacilityResult*>("VexaRuntimeQt::ClosestFacilityResult*");
    qRegisterMetaType<QmlClosestFacilityResult*>("QmlClosestFacilityResult*");
    qRegisterMetaType<QmlClosestFacilityTaskParameters*>("QmlClosestFacilityTaskParameters*");
    replaceTask(new ClosestFacilityTask(this));
}

QmlClosestFacilityTask::~QmlClosestFacilityTask() = default;

void QmlClosestFacilityTask::connectTask()
{
    // Binds whatever m_task holds at this moment, so the task must be stored before this runs and
    // a replacement needs connecting anew.
    connect(m_task, &ClosestFacilityTask::closestFacilityTaskComplete, this,
        &QmlClosestFacilityTask::onClosestFacilityTaskComplete);
    connect(m_task, &ClosestFacilityTask::closestFacilityTaskError, this,
        &QmlClosestFacilityTask::onClosestFacilityTaskError);
}

QmlClosestFacilityTaskParameters* QmlClosestFacilityTask::defaultParameters() const
{
    // With no task the script still gets a wrapper, built on null parameters, rather than null.
    auto* wrapper = new QmlClosestFacilityTaskParameters(m_task ? m_task->defaultParameters() : nullptr, nullptr);
    QQmlEngine::setObjectOwnership(wrapper, QQmlEngine::JavaScriptOwnership);
    return wrapper;
}

QmlClosestFacilityResult* QmlClosestFacilityTask::solveResult() const
{
    // Null until a result is held. Each wrapper shares that result, so it outlives a later solve.
    if (!m_result)
        return nullptr;
    auto* result = new QmlClosestFacilityResult(m_result, nullptr);
    QQmlEngine::setObjectOwnership(result, QQmlEngine::JavaScriptOwnership);
    return result;
}

void QmlClosestFacilityTask::solve(QmlClosestFacilityTaskParameters* parameters)
{
    VexaRuntimeQt::ClosestFacilityTaskParameters* rtParameters
        = parameters ? parameters->closestFacilityTaskParameters() : nullptr;
    // startSolve is called even when parameters or task are missing, with a false condition, so
    // the base handles that case; the public task is reached only if it agrees.
    if (startSolve(Q_FUNC_INFO, rtParameters && m_task))
        m_task->solve(rtParameters);
}

void QmlClosestFacilityTask::onClosestFacilityTaskComplete(VexaRuntimeQt::ClosestFacilityResult* result)
{
    qCDebug(qmlNACategory) << Q_FUNC_INFO << result;
    completeSolve(result);
}

void QmlClosestFacilityTask::onClosestFacilityTaskError(const VexaRuntimeQt::ServiceError& error)
{
    failSolve(Q_FUNC_INFO, error);
}
