#pragma once

#include "geometry/Geometry.h"
#include "routing/DirectionsString.h"

#include <QList>

#include <memory>

namespace VexaRuntimeQt {

struct Directions_event_impl;

// Something that happens along a maneuver, with where and when. A copy is
// independent of its source.
class DirectionsEvent
{
public:
    DirectionsEvent();
    DirectionsEvent(const DirectionsEvent& other);
    DirectionsEvent& operator=(const DirectionsEvent& other);
    ~DirectionsEvent();

    qint64 eta() const;
    Geometry geometry() const;
    QList<DirectionsString> directionsStrings() const;

    // For the result builders.
    Directions_event_impl& get_impl() { return *m_impl; }

private:
    std::unique_ptr<Directions_event_impl> m_impl;
};

} // namespace VexaRuntimeQt
