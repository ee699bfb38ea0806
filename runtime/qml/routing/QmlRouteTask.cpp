#include "routing/QmlRouteTask.h"

#include "core/QmlLogging.h"
#include "routing/QmlNetworkDescription.h"
#include "routing/QmlRoutingResult.h"
#include "values/QmlServiceError.h"

#include "routing/RouteTask.h"
#include "routing/RoutingResult.h"

#include <QQmlEngine>

QmlRouteTask::QmlRouteTask(QObject* parent)
    : QmlObject(parent)
{
    qRegisterMetaType<VexaRuntimeQt::RoutingResult*>("VexaRuntimeQt::RoutingResult*");
    qRegisterMetaType<QmlRoutingResult*>("QmlRoutingResult*");
    qRegisterMetaType<QmlServiceError*>("QmlServiceError*");
    qRegisterMetaType<QmlNetworkDescription*>("QmlNetworkDescription*");
}

QmlRouteTask::~QmlRouteTask() = default;

QmlNetworkDescription* QmlRouteTask::networkDescription() const
{
    VexaRuntimeQt::RouteTask* task = routeTask();
    auto* description
        = new QmlNetworkDescription(task ? task->networkDescription() : VexaRuntimeQt::NetworkDescription(), nullptr);
    QQmlEngine::setObjectOwnership(description, QQmlEngine::JavaScriptOwnership);
    return description;
}

QmlRoutingResult* QmlRouteTask::solveResult() const
{
    if (!m_result)
        return nullptr;
    auto* result = new QmlRoutingResult(m_result, nullptr);
    QQmlEngine::setObjectOwnership(result, QQmlEngine::JavaScriptOwnership);
    return result;
}

QmlServiceError* QmlRouteTask::solveError() const
{
    auto* error = new QmlServiceError(m_solve.error(), nullptr);
    QQmlEngine::setObjectOwnership(error, QQmlEngine::JavaScriptOwnership);
    return error;
}

QmlEnums::SolveStatus QmlRouteTask::solveStatus() const
{
    return static_cast<QmlEnums::SolveStatus>(m_solve.status());
}

void QmlRouteTask::connectTask(VexaRuntimeQt::RouteTask* task)
{
    if (!task)
        return;
    connect(task, &VexaRuntimeQt::RouteTask::solveTaskComplete, this, &QmlRouteTask::onSolveTaskComplete);
    connect(task, &VexaRuntimeQt::RouteTask::solveRouteError, this, &QmlRouteTask::onSolveRouteError);
}

void QmlRouteTask::cancelSolve()
{
    if (m_solve.cancel())
        emit solveStatusChanged();
}

bool QmlRouteTask::beginSolve(const char* signature, bool refuseWhileRunning)
{
    if (refuseWhileRunning && m_solve.isInProgress()) {
        qCDebug(qmlNACategory).noquote() << signature
                                         << QStringLiteral("Solve blocked. There is a solve operation currently in "
                                                           "progress.")
                + QStringLiteral(" Please try again when the current operation has "
                                 "completed.");
        return false;
    }
    // A local solve passes while one runs: the status stays InProgress.
    if (!m_solve.isInProgress())
        m_solve.start(signature, "solve");
    emit solveStatusChanged();
    return true;
}

void QmlRouteTask::refuseParameters(const char* signature)
{
    qCDebug(qmlNACategory) << signature << "Invalid parameters";
    m_solve.fail(VexaRuntimeQt::ServiceError(QmlEnums::CategoryParameter, QStringLiteral("Invalid parameters"), {}));
    emit solveStatusChanged();
}

void QmlRouteTask::onSolveTaskComplete(VexaRuntimeQt::RoutingResult* result)
{
    qCDebug(qmlNACategory) << Q_FUNC_INFO << result;
    if (!takesAnswer()) {
        delete result;
        return;
    }
    m_result.reset(result);
    m_solve.complete();
    emit solveStatusChanged();
}

void QmlRouteTask::onSolveRouteError(const VexaRuntimeQt::ServiceError& error)
{
    qCDebug(qmlNACategory) << Q_FUNC_INFO << error.message();
    if (!takesAnswer())
        return;
    m_solve.fail(error);
    emit solveStatusChanged();
}
