#pragma once

#include "geometry/Geometry.h"
#include "geometry/SpatialReference.h"
#include "routing/DirectionsEvent.h"
#include "routing/DirectionsString.h"
#include "routing/routing_direction_enumerations.h"

#include <QList>
#include <QString>
#include <QVariantMap>

namespace VexaRuntimeQt {

// One maneuver of a route. An online maneuver keeps its compressed geometry
// text and decodes it on first request.
class Routing_direction_impl
{
public:
    // One element of a directions "features" list: "attributes" (length,
    // time, ETA, maneuverType, text; kept when missing or empty),
    // "compressedGeometry" and "strings". Events are not read.
    void from_json(const QString& json, const SpatialReference& sr);
    void from_variant(const QVariantMap& feature, const SpatialReference& sr);

    // Decodes the compressed text on first call and keeps the result; a
    // direction without either gives an empty polyline.
    Geometry geometry() const;

    void set_length(double value) { length = value; }
    void set_time(double value) { time = value; }
    void set_eta(qint64 value) { eta = value; }
    void set_text(const QString& value) { text = value; }
    void set_maneuver(RoutingManeuver value) { maneuver = value; }
    void set_geometry(const Geometry& value) { geometry_ = value; }
    void add_directions_string(const DirectionsString& string) { directions_strings.append(string); }
    void add_directions_event(const DirectionsEvent& event) { directions_events.append(event); }

    double length = 0;
    double time = 0;
    QString text;
    qint64 eta = 0;
    RoutingManeuver maneuver = RoutingManeuverUnknown;
    QString compressed_geometry;
    SpatialReference spatial_reference;
    QList<DirectionsString> directions_strings;
    QList<DirectionsEvent> directions_events;

private:
    mutable Geometry geometry_;
};

} // namespace VexaRuntimeQt
