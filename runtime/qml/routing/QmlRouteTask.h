#pragma once

#include "core/QmlObject.h"
#include "tasks/QmlTaskOperation.h"

#include <QPointer>
#include <QSharedPointer>

class QmlNetworkDescription;
class QmlRoutingResult;
class QmlServiceError;

namespace VexaRuntimeQt {
class RouteTask;
class RoutingResult;
} // namespace VexaRuntimeQt

// Solves routes, online or on the device: the solve's status, its last
// result and its last error (neither clears the other) over the public task
// a subclass holds. Replacing the public task during a solve ends that
// solve Errored ("Request cancelled"); the old task's late answer never
// reaches the wrapper.
class QmlRouteTask : public QmlObject
{
    Q_OBJECT
    Q_PROPERTY(QmlNetworkDescription* networkDescription READ networkDescription CONSTANT)
    Q_PROPERTY(QmlRoutingResult* solveResult READ solveResult NOTIFY solveStatusChanged)
    Q_PROPERTY(QmlServiceError* solveError READ solveError NOTIFY solveStatusChanged)
    Q_PROPERTY(QmlEnums::SolveStatus solveStatus READ solveStatus NOTIFY solveStatusChanged)

public:
    explicit QmlRouteTask(QObject* parent = nullptr);
    ~QmlRouteTask() override;

    virtual VexaRuntimeQt::RouteTask* routeTask() const = 0;

    // New wrappers on every read, owned by the script engine.
    QmlNetworkDescription* networkDescription() const;
    QmlRoutingResult* solveResult() const;
    QmlServiceError* solveError() const;
    QmlEnums::SolveStatus solveStatus() const;

signals:
    void solveStatusChanged();

protected:
    // Ties the public task's answers to this wrapper.
    void connectTask(VexaRuntimeQt::RouteTask* task);
    // Called before the public task is replaced: a running solve ends.
    void cancelSolve();
    // InProgress, unless refusing and a solve runs (then the refusal's
    // debug line and false).
    bool beginSolve(const char* signature, bool refuseWhileRunning);
    // Ends the solve Errored with "Invalid parameters", nothing sent.
    void refuseParameters(const char* signature);
    // Whether the answer now arriving is to be stored; a task that passes
    // solves on while one runs drops the answers of those it superseded.
    virtual bool takesAnswer() { return true; }

private slots:
    void onSolveTaskComplete(VexaRuntimeQt::RoutingResult* result);
    void onSolveRouteError(const VexaRuntimeQt::ServiceError& error);

private:
    QmlTaskOperation m_solve;
    QSharedPointer<VexaRuntimeQt::RoutingResult> m_result;
};
