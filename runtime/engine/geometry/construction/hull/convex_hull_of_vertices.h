#pragma once

#include <memory>

namespace Vexa_runtimecore::Geometry {

class Geometry;
class Polygon;

// The clockwise hull of every vertex of a multipoint, polyline or polygon,
// as a polygon of copies of its vertices (attributes included): all equal
// vertices give two equal vertices, collinear ones the two extremes. An
// empty first hull vertex: Invalid_argument.
std::shared_ptr<Polygon> convex_hull_of_vertices(const Geometry& geometry);

} // namespace Vexa_runtimecore::Geometry
