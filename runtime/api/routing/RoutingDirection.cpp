/*
 * Wraps a Routing_direction_impl that each direction owns alone, so copies can be changed
 * separately. As moves fall back to copying, m_impl is never null.
 */
#include "routing/RoutingDirection.h"

#include "routing/Routing_direction_impl.h"

namespace VexaRuntimeQt {

RoutingDirection::RoutingDirection()
    : m_impl(std::make_unique<Routing_direction_impl>())
{ }

RoutingDirection::RoutingDirection(const RoutingDirection& other)
    : m_impl(std::make_unique<Routing_direction_impl>(*other.m_impl))
{ }

RoutingDirection& RoutingDirection::operator=(const RoutingDirection& other)
{
    // Assigns into the existing object, so references obtained from get_impl() stay valid, unlike
    // with Route's assignment.
    if (this != &other)
        *m_impl = *other.m_impl;
    return *this;
}

RoutingDirection::~RoutingDirection() = default;

double RoutingDirection::length() const
{
    return m_impl->length;
}

double RoutingDirection::time() const
{
    return m_impl->time;
}

QString RoutingDirection::text() const
{
    return m_impl->text;
}

qint64 RoutingDirection::eta() const
{
    return m_impl->eta;
}

RoutingManeuver RoutingDirection::maneuver() const
{
    return m_impl->maneuver;
}

Geometry RoutingDirection::geometry() const
{
    // The decoded line is cached per object: a copy made before the first decoding does that work
    // again for itself.
    return m_impl->geometry();
}

QList<DirectionsString> RoutingDirection::directionsStrings() const
{
    return m_impl->directions_strings;
}

QList<DirectionsEvent> RoutingDirection::directionsEvents() const
{
    return m_impl->directions_events;
}

void RoutingDirection::fromJson(const QString& json)
{
    // The default SpatialReference stands for none, as the feature's text alone is passed in.
    m_impl->from_json(json, SpatialReference());
}

} // namespace VexaRuntimeQt
