#pragma once

#include "geometry/Geometry.h"
#include "routing/DirectionsEvent.h"
#include "routing/DirectionsString.h"
#include "routing/routing_direction_enumerations.h"

#include <QList>
#include <QString>

#include <memory>

namespace VexaRuntimeQt {

class Routing_direction_impl;

// One maneuver of a route: its length, time (minutes once the route has
// converted it), arrival time, instruction, line and texts. A copy is
// independent of its source.
class RoutingDirection
{
public:
    RoutingDirection();
    RoutingDirection(const RoutingDirection& other);
    RoutingDirection& operator=(const RoutingDirection& other);
    ~RoutingDirection();

    double length() const;
    double time() const;
    QString text() const;
    qint64 eta() const;
    RoutingManeuver maneuver() const;
    // Decoded on first call, then kept.
    Geometry geometry() const;
    QList<DirectionsString> directionsStrings() const;
    QList<DirectionsEvent> directionsEvents() const;

    // One directions feature, its geometry without spatial reference.
    void fromJson(const QString& json);

    // For the result builders and the route.
    Routing_direction_impl& get_impl() { return *m_impl; }
    const Routing_direction_impl& get_impl() const { return *m_impl; }

private:
    std::unique_ptr<Routing_direction_impl> m_impl;
};

} // namespace VexaRuntimeQt
