/*
 * Passes the base class a Local_route_task_parameters_impl, the type the local task requires
 * before it solves.
 */
#include "routing/LocalRouteTaskParameters.h"

#include "routing/Local_route_task_parameters_impl.h"

namespace VexaRuntimeQt {

LocalRouteTaskParameters::LocalRouteTaskParameters(QObject* parent)
    : RouteTaskParameters(new Local_route_task_parameters_impl(), parent)
{ }

LocalRouteTaskParameters::~LocalRouteTaskParameters() = default;

} // namespace VexaRuntimeQt
