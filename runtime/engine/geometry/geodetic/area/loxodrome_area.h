#pragma once

namespace Vexa_runtimecore::Geometry {

class Multi_path;

// The area of the rings of a polygon whose edges are loxodromes (rhumb
// lines), in closed form, on the ellipsoid (a, e2): positive for clockwise
// rings, negative for holes. Vertices are longitude and latitude, converted
// to radians by radians_per_unit. An edge from one pole to the other makes
// the result NaN: the rhumb line between them has no defined longitude
// span.
double loxodrome_area(const Multi_path& polygon, double a, double e2, double radians_per_unit);

// One edge wholly on one side of the equator (latitudes in radians, both
// >= 0 or both <= 0), per unit semi-major axis: the area between the edge and
// the equator times the edge's longitude span, signed like the span and
// negated in the southern hemisphere.
double loxodrome_edge_area(double lon1, double lat1, double lon2, double lat2, double e2);

} // namespace Vexa_runtimecore::Geometry
