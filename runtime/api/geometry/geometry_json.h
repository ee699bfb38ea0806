#pragma once

#include "geometry/Envelope.h"
#include "geometry/Geometry.h"
#include "geometry/Point.h"

#include <QString>

#include <memory>
#include <string>

namespace Vexa_runtimecore::Geometry {
struct Map_geometry;
}

namespace VexaRuntimeQt {

// Geometry JSON of the REST services, read and written by the engine: a
// point, multipoint, polyline, polygon or envelope with its
// "spatialReference". Invalid text gives an empty Geometry and the message
// "The Geometry JSON is invalid." in GeometryEngine::lastError().
Geometry geometry_from_json(const QString& json);
// The engine's reading of the text; null, with that message, when invalid.
std::shared_ptr<Vexa_runtimecore::Geometry::Map_geometry> engine_geometry_from_json(const std::string& text);
// The empty text for a geometry without engine geometry, or of a kind the
// format has no object for (a lone line).
QString geometry_to_json(const Geometry& geometry);

// The small objects of service descriptions, {"xmin", "ymin", "xmax", "ymax"}
// and {"x", "y"}, each with an optional "spatialReference": numbers or texts
// of numbers, 0 for a missing or unreadable one; empty when a bound is NaN.
Envelope envelope_from_json(const QString& json);
Point point_from_json(const QString& json);

} // namespace VexaRuntimeQt
