/*
 * Supplies inert defaults for the route task operations: parameters and replies are ignored, and
 * no signal is emitted.
 */
#include "routing/Route_task_impl.h"

#include "routing/RouteTaskParameters.h"
#include "routing/RoutingResult.h"

namespace VexaRuntimeQt {

Route_task_impl::Route_task_impl(QObject* parent)
    : Object_impl(parent)
{ }

Route_task_impl::~Route_task_impl() = default;

RouteTaskParameters* Route_task_impl::default_parameters()
{
    return nullptr;
}

NetworkDescription Route_task_impl::network_description()
{
    return NetworkDescription();
}

RoutingResult* Route_task_impl::solve_synchronously(RouteTaskParameters*)
{
    return nullptr;
}

// An override must end by emitting solve_task_complete or routing_error, because RouteTask reports
// an outcome only by relaying these.
void Route_task_impl::solve(RouteTaskParameters*)
{ }

void Route_task_impl::on_finished_solve_task(const Connect_message&)
{ }

} // namespace VexaRuntimeQt
