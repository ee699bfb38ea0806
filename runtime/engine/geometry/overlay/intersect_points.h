#pragma once

#include <memory>

namespace Vexa_runtimecore::Geometry {

class Geometry;
class Multi_point;
class Point;

// Intersections of points without a topology graph: a point lies on a line
// or in an area when it classifies as interior or boundary within the
// tolerance.

// Two points meet within 2*sqrt(2)*tolerance (the reach of clustering); the
// result is then their average, else an empty point like a.
std::shared_ptr<Point> intersect_points(const Point& a, double tolerance, const Point& b);

// a itself when it lies on g (of dimension 1 or 2), else an empty point.
std::shared_ptr<Point> intersect_point(const std::shared_ptr<Point>& a, double tolerance, const Geometry& g);

// The points of a on g (of dimension 1 or 2), in their order; a itself when
// none is dropped.
std::shared_ptr<Multi_point> intersect_multi_point(
    const std::shared_ptr<Multi_point>& a, double tolerance, const Geometry& g);

} // namespace Vexa_runtimecore::Geometry
