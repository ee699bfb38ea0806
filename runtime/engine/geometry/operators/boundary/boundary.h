#pragma once

#include <memory>

namespace Vexa_runtimecore::Geometry {

class Geometry;

// The simple-features boundary: a polygon's rings and an envelope's outline as
// a polyline, a segment's two ends and the end points a polyline's mod-2 rule
// leaves (each vertex with all its attributes, in vertex order) as a
// multipoint; null for points and multipoints. An empty polygon, envelope or
// segment gives an empty result. Other types throw Not_implemented.
std::unique_ptr<Geometry> calculate_boundary(const Geometry& g);

// Whether calculate_boundary would give a non-empty geometry, without
// building it.
bool has_non_empty_boundary(const Geometry& g);

} // namespace Vexa_runtimecore::Geometry
