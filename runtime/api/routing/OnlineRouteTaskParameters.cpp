/*
 * Passes the settings that only online routes have to an Online_route_task_parameters_impl, which
 * the constructor creates and hands to the base.
 */
#include "routing/OnlineRouteTaskParameters.h"

#include "routing/Online_route_task_parameters_impl.h"

namespace VexaRuntimeQt {

OnlineRouteTaskParameters::OnlineRouteTaskParameters(QObject* parent)
    : RouteTaskParameters(new Online_route_task_parameters_impl(), parent)
{ }

OnlineRouteTaskParameters::~OnlineRouteTaskParameters() = default;

Online_route_task_parameters_impl* OnlineRouteTaskParameters::online_impl() const
{
    // No check at run time: this relies on the constructor above choosing the implementation.
    return static_cast<Online_route_task_parameters_impl*>(get_impl());
}

DirectionsOutputType OnlineRouteTaskParameters::directionsOutputType() const
{
    return online_impl()->directions_output_type();
}

void OnlineRouteTaskParameters::setDirectionsOutputType(DirectionsOutputType type)
{
    online_impl()->set_directions_output_type(type);
}

QVariantMap OnlineRouteTaskParameters::json() const
{
    return online_impl()->rest_parameters();
}

void OnlineRouteTaskParameters::setJson(const QString& json)
{
    // Overlays the current settings rather than resetting them first, so values set earlier
    // survive where the text has no key for them.
    online_impl()->read_defaults(json);
}

} // namespace VexaRuntimeQt
