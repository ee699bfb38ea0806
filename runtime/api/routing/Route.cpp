/*
 * Gives a route value semantics over a private Route_impl: most getters and setters go straight to
 * its fields, while the graphic and the costs go through its methods. No move operations are
 * declared, so moving a Route copies it and m_impl is never null, which is why it is used
 * unchecked. The totals are stored numbers that don't follow later changes to the graphic.
 */
#include "routing/Route.h"

#include "routing/Route_impl.h"

namespace VexaRuntimeQt {

Route::Route()
    : m_impl(std::make_unique<Route_impl>())
{ }

Route::Route(const Route& other)
    : m_impl(std::make_unique<Route_impl>(*other.m_impl))
{ }

Route& Route::operator=(const Route& other)
{
    // Route_impl can't be assigned, so a fresh copy replaces the old object; a reference taken
    // earlier from get_impl() dangles afterwards, except on self-assignment.
    if (this != &other)
        m_impl = std::make_unique<Route_impl>(*other.m_impl);
    return *this;
}

Route::~Route() = default;

Graphic* Route::route() const
{
    return m_impl->route();
}

void Route::setRoute(Graphic* route)
{
    m_impl->set_route(route);
}

int Route::routeId() const
{
    return m_impl->route_id;
}

void Route::setRouteId(int routeId)
{
    m_impl->route_id = routeId;
}

QString Route::routeName() const
{
    return m_impl->route_name;
}

void Route::setRouteName(const QString& routeName)
{
    m_impl->route_name = routeName;
}

double Route::totalMinutes() const
{
    return m_impl->total_minutes;
}

// Lost if Route_impl::convert_units runs later with both names given, as that computes minutes,
// miles and kilometres anew from the graphic.
void Route::setTotalMinutes(double value)
{
    m_impl->total_minutes = value;
}

double Route::totalDriveMinutes() const
{
    return m_impl->total_drive_minutes;
}

void Route::setTotalDriveMinutes(double value)
{
    m_impl->total_drive_minutes = value;
}

double Route::totalMiles() const
{
    return m_impl->total_miles;
}

void Route::setTotalMiles(double value)
{
    m_impl->total_miles = value;
}

double Route::totalKilometers() const
{
    return m_impl->total_kilometers;
}

void Route::setTotalKilometers(double value)
{
    m_impl->total_kilometers = value;
}

double Route::totalWaitMinutes() const
{
    return m_impl->total_wait_minutes;
}

void Route::setTotalWaitMinutes(double value)
{
    m_impl->total_wait_minutes = value;
}

double Route::totalViolationMinutes() const
{
    return m_impl->total_violation_minutes;
}

void Route::setTotalViolationMinutes(double value)
{
    m_impl->total_violation_minutes = value;
}

double Route::totalStopMinutes() const
{
    return m_impl->total_stop_minutes;
}

Envelope Route::envelope() const
{
    return m_impl->envelope;
}

void Route::setEnvelope(const Envelope& envelope)
{
    m_impl->envelope = envelope;
}

// Changing the returned list leaves the route as it is; hand the edited list back through
// setRoutingDirections.
QList<RoutingDirection> Route::routingDirections() const
{
    return m_impl->routing_directions;
}

void Route::setRoutingDirections(const QList<RoutingDirection>& directions)
{
    m_impl->routing_directions = directions;
}

// Looks the attribute up on every call, so the number is in the graphic's own unit even after the
// stored totals were converted.
double Route::totalCost(const QString& attributeName) const
{
    return m_impl->total_cost(attributeName);
}

} // namespace VexaRuntimeQt
