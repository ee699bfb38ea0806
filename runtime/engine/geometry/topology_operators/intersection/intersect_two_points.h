#pragma once

#include <memory>

namespace Vexa_runtimecore::Geometry {

class Point;
class Spatial_reference;

// a moved to the midpoint of a and b when they lie within 2*sqrt(2) times
// the plain tolerance of both, else an empty point like a.
std::shared_ptr<Point> intersect_two_points(
    const Point& a, const Point& b, const std::shared_ptr<Spatial_reference>& spatial_reference);

} // namespace Vexa_runtimecore::Geometry
