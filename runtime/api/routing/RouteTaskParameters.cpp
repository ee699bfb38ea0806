/*
 * Passes every route setting through to a Route_task_parameters_impl and stores nothing itself.
 * The constructor hands the implementation to NATaskParameters, and each getter and setter fetches
 * it back through route_impl() and makes one virtual call. What a setter keeps, and what the
 * matching getter then returns, is therefore decided by the implementation's class. With the plain
 * base implementation, setReturnRoutes(true) followed by returnRoutes() still gives false.
 */
#include "routing/RouteTaskParameters.h"

#include "routing/Route_task_parameters_impl.h"

namespace VexaRuntimeQt {

// Needs a real implementation: the accessors below use it without a null check.
RouteTaskParameters::RouteTaskParameters(Route_task_parameters_impl* impl, QObject* parent)
    : NATaskParameters(impl, parent)
{ }

RouteTaskParameters::~RouteTaskParameters() = default;

Route_task_parameters_impl* RouteTaskParameters::route_impl() const
{
    // The unchecked cast relies on the constructor, which accepts only a
    // Route_task_parameters_impl; a subclass must not put another kind in its place.
    return static_cast<Route_task_parameters_impl*>(get_impl());
}

NAFeatures* RouteTaskParameters::stops() const
{
    return route_impl()->stops();
}

void RouteTaskParameters::setStops(NAFeatures* stops)
{
    // Only the pointer is passed on; whether the stops are kept or owned is up to the
    // implementation.
    route_impl()->set_stops(stops);
}

bool RouteTaskParameters::returnDirections() const
{
    return route_impl()->return_directions();
}

void RouteTaskParameters::setReturnDirections(bool value)
{
    route_impl()->set_return_directions(value);
}

bool RouteTaskParameters::returnRoutes() const
{
    return route_impl()->return_routes();
}

void RouteTaskParameters::setReturnRoutes(bool value)
{
    route_impl()->set_return_routes(value);
}

bool RouteTaskParameters::returnStops() const
{
    return route_impl()->return_stops();
}

void RouteTaskParameters::setReturnStops(bool value)
{
    route_impl()->set_return_stops(value);
}

bool RouteTaskParameters::ignoreInvalidLocations() const
{
    return route_impl()->ignore_invalid_locations();
}

void RouteTaskParameters::setIgnoreInvalidLocations(bool value)
{
    route_impl()->set_ignore_invalid_locations(value);
}

bool RouteTaskParameters::findBestSequence() const
{
    return route_impl()->find_best_sequence();
}

void RouteTaskParameters::setFindBestSequence(bool value)
{
    // This flag and the two preserve flags are passed on independently, so at this level they can
    // be set in any sequence.
    route_impl()->set_find_best_sequence(value);
}

bool RouteTaskParameters::preserveFirstStop() const
{
    return route_impl()->preserve_first_stop();
}

void RouteTaskParameters::setPreserveFirstStop(bool value)
{
    route_impl()->set_preserve_first_stop(value);
}

bool RouteTaskParameters::preserveLastStop() const
{
    return route_impl()->preserve_last_stop();
}

void RouteTaskParameters::setPreserveLastStop(bool value)
{
    route_impl()->set_preserve_last_stop(value);
}

bool RouteTaskParameters::useTimeWindows() const
{
    return route_impl()->use_time_windows();
}

void RouteTaskParameters::setUseTimeWindows(bool value)
{
    route_impl()->set_use_time_windows(value);
}

QDateTime RouteTaskParameters::startTime() const
{
    return route_impl()->start_time();
}

void RouteTaskParameters::setStartTime(const QDateTime& startTime)
{
    // The date-time goes on as given, with no time zone conversion or validity check here.
    route_impl()->set_start_time(startTime);
}

QString RouteTaskParameters::directionsLanguage() const
{
    return route_impl()->directions_language();
}

void RouteTaskParameters::setDirectionsLanguage(const QString& language)
{
    route_impl()->set_directions_language(language);
}

QString RouteTaskParameters::directionsStyleName() const
{
    return route_impl()->directions_style_name();
}

void RouteTaskParameters::setDirectionsStyleName(const QString& styleName)
{
    route_impl()->set_directions_style_name(styleName);
}

DirectionsLengthUnit RouteTaskParameters::directionsLengthUnit() const
{
    return route_impl()->directions_length_unit();
}

void RouteTaskParameters::setDirectionsLengthUnit(DirectionsLengthUnit unit)
{
    // No range check is made, so a value cast from an integer reaches the implementation
    // unchanged.
    route_impl()->set_directions_length_unit(unit);
}

QString RouteTaskParameters::directionsTimeAttributeName() const
{
    return route_impl()->directions_time_attribute_name();
}

void RouteTaskParameters::setDirectionsTimeAttributeName(const QString& name)
{
    route_impl()->set_directions_time_attribute_name(name);
}

} // namespace VexaRuntimeQt
