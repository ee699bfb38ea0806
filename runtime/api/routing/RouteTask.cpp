/*
 * Forwards each route operation to a Route_task_impl and passes that object's two signals on as
 * its own. Without an implementation the calls answer null or an empty description.
 */
#include "routing/RouteTask.h"

#include "query/online_task.h"
#include "routing/RoutingResult.h"
#include "routing/Route_task_impl.h"

namespace VexaRuntimeQt {

RouteTask::RouteTask(Route_task_impl* impl, QObject* parent)
    : Object(parent)
    , m_impl(impl)
{
    // As a Qt child the implementation is deleted with the task, so the destructor has nothing to
    // do.
    if (m_impl)
        m_impl->setParent(this);
    // Called from a constructor, this runs RouteTask's own version even when a subclass overrides
    // it.
    connectSignals();
}

RouteTask::~RouteTask() = default;

RouteTaskParameters* RouteTask::defaultParameters()
{
    return m_impl ? m_impl->default_parameters() : nullptr;
}

NetworkDescription RouteTask::networkDescription()
{
    return m_impl ? m_impl->network_description() : NetworkDescription();
}

RoutingResult* RouteTask::solveSynchronously(RouteTaskParameters* parameters)
{
    return m_impl ? m_impl->solve_synchronously(parameters) : nullptr;
}

void RouteTask::solve(RouteTaskParameters* parameters)
{
    // Without an implementation nothing starts and neither signal follows.
    if (m_impl)
        m_impl->solve(parameters);
}

void RouteTask::connectSignals()
{
    register_task_type<RoutingResult*>("VexaRuntimeQt::RoutingResult*");
    register_service_error_type();
    if (!m_impl)
        return;
    relay_signal(m_impl, &Route_task_impl::solve_task_complete, this, &RouteTask::solveTaskComplete);
    relay_signal(m_impl, &Route_task_impl::routing_error, this, &RouteTask::solveRouteError);
}

} // namespace VexaRuntimeQt
