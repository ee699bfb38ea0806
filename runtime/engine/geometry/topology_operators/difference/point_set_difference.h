#pragma once

#include <memory>

namespace Vexa_runtimecore::Geometry {

class Geometry;
class Multi_point;
class Point;

// Differences of points answered point by point, without the topology
// engine. Two points are one when their distance is at most
// d = sqrt(2) * tolerance * 1.00001, the reach of clustering with a margin.

// g minus a Point, Multi_point, Envelope, Polyline or Polygon: an empty
// point like g when the subtractor covers it (within d of a point or a
// segment's end, on a segment within the tolerance, in the rectangle or the
// area grown by the tolerance), else g itself. Any other subtractor throws
// Invalid_argument "invalid shape type".
std::shared_ptr<Geometry> subtract_from_point(const std::shared_ptr<Point>& g, const Geometry& s, double tolerance);

// g minus a Point, an Envelope or a Polygon: g itself when no vertex is
// covered, else a new multipoint of the others in order, with their
// attributes.
std::shared_ptr<Geometry> subtract_from_multi_point(
    const std::shared_ptr<Multi_point>& g, const Geometry& s, double tolerance);

// a and b as a multipoint, a first; empty when they are one.
std::shared_ptr<Geometry> symmetric_difference_of_points(const Point& a, const Point& b, double tolerance);

// m without its vertices within d of p; when none is, m's vertices followed
// by p.
std::shared_ptr<Geometry> symmetric_difference_of_multi_point_and_point(
    const Multi_point& m, const Point& p, double tolerance);

} // namespace Vexa_runtimecore::Geometry
