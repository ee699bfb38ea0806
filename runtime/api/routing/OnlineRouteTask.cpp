/*
 * Wires the public route task to an Online_route_task_impl, which each constructor creates and
 * hands to the RouteTask base.
 */
#include "routing/OnlineRouteTask.h"

#include "routing/Online_route_task_impl.h"

namespace VexaRuntimeQt {

OnlineRouteTask::OnlineRouteTask(const QString& url, UserCredentials* credentials, QObject* parent)
    : RouteTask(new Online_route_task_impl(url, credentials), parent)
{ }

OnlineRouteTask::OnlineRouteTask(const QString& url, QObject* parent)
    : RouteTask(new Online_route_task_impl(url), parent)
{ }

OnlineRouteTask::OnlineRouteTask(QObject* parent)
    : RouteTask(new Online_route_task_impl(), parent)
{ }

OnlineRouteTask::~OnlineRouteTask() = default;

QString OnlineRouteTask::url() const
{
    // The unchecked cast holds because the constructors above give the base no other kind of
    // implementation.
    return static_cast<Online_route_task_impl*>(get_impl())->url();
}

} // namespace VexaRuntimeQt
