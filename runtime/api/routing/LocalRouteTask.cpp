/*
 * Gives the base RouteTask a Local_route_task_impl and forwards the extra queries to it. The
 * static casts make no check at run time: they hold because both constructors pass that type to
 * the base, so the two must change together.
 */
#include "routing/LocalRouteTask.h"

#include "routing/Local_route_task_impl.h"

namespace VexaRuntimeQt {

LocalRouteTask::LocalRouteTask(const QString& database, const QString& network, bool concurrentSolves, QObject* parent)
    : RouteTask(new Local_route_task_impl(database, network, concurrentSolves), parent)
{ }

LocalRouteTask::LocalRouteTask(QObject* parent)
    : RouteTask(new Local_route_task_impl(), parent)
{ }

LocalRouteTask::~LocalRouteTask() = default;

bool LocalRouteTask::isValid() const
{
    return static_cast<Local_route_task_impl*>(get_impl())->is_initialized();
}

QString LocalRouteTask::database() const
{
    return static_cast<Local_route_task_impl*>(get_impl())->database();
}

QString LocalRouteTask::network() const
{
    return static_cast<Local_route_task_impl*>(get_impl())->network();
}

qint64 LocalRouteTask::answersSent() const
{
    return static_cast<Local_route_task_impl*>(get_impl())->answers_sent();
}

} // namespace VexaRuntimeQt
