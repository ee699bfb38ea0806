#pragma once

#include "core/Object.h"
#include "core/ServiceError.h"
#include "routing/NetworkDescription.h"

namespace VexaRuntimeQt {

class RouteTaskParameters;
class RoutingResult;
class Route_task_impl;

// Solves routes, online or on the device. A result a signal delivers has no
// parent and belongs to the receiver.
class RouteTask : public Object
{
    Q_OBJECT

public:
    ~RouteTask() override;

    // Children of the task's implementation. An online task hands out one
    // object, read from its service once, again on every call.
    virtual RouteTaskParameters* defaultParameters();
    virtual NetworkDescription networkDescription();
    // Null after solveRouteError.
    virtual RoutingResult* solveSynchronously(RouteTaskParameters* parameters);
    virtual void solve(RouteTaskParameters* parameters);
    // Registers the signals' types and ties the implementation's signals to
    // this object's, once however often it runs.
    virtual void connectSignals();

    // For the API's other packages.
    Route_task_impl* get_impl() const { return m_impl; }

signals:
    void solveTaskComplete(VexaRuntimeQt::RoutingResult* result);
    void solveRouteError(const VexaRuntimeQt::ServiceError& error);

protected:
    // Takes the implementation (made without parent) as its child.
    RouteTask(Route_task_impl* impl, QObject* parent);

private:
    Route_task_impl* m_impl;
};

} // namespace VexaRuntimeQt
