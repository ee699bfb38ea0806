/*
 * Keeps an event's time, geometry and texts in an implementation object that the event owns alone.
 * Copying duplicates that object.
 */
#include "routing/DirectionsEvent.h"

#include "routing/Directions_event_impl.h"

namespace VexaRuntimeQt {

DirectionsEvent::DirectionsEvent()
    : m_impl(std::make_unique<Directions_event_impl>())
{ }

DirectionsEvent::DirectionsEvent(const DirectionsEvent& other)
    : m_impl(std::make_unique<Directions_event_impl>(*other.m_impl))
{ }

// Writes into the implementation already held, so a reference from get_impl() stays valid and
// shows the new values.
DirectionsEvent& DirectionsEvent::operator=(const DirectionsEvent& other)
{
    if (this != &other)
        *m_impl = *other.m_impl;
    return *this;
}

DirectionsEvent::~DirectionsEvent() = default;

qint64 DirectionsEvent::eta() const
{
    return m_impl->eta;
}

Geometry DirectionsEvent::geometry() const
{
    return m_impl->geometry;
}

QList<DirectionsString> DirectionsEvent::directionsStrings() const
{
    return m_impl->directions_strings;
}

} // namespace VexaRuntimeQt
