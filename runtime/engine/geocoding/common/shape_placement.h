#pragma once

#include "geometry/base/Point_2D.h"

#include <cstdint>
#include <memory>

namespace Vexa_runtimecore::Geometry {
class Geometry;
class Point;
} // namespace Vexa_runtimecore::Geometry

// Placing addresses on street shapes. Coordinates of a geographic system are
// longitude (x) and latitude (y) in degrees.
namespace Vexa_runtimecore::Geocoding {

double distance_planar(const Geometry::Point_2D& a, const Geometry::Point_2D& b);
// In degrees of latitude: dx counts with the cosine of the mean latitude.
double distance_geographic(const Geometry::Point_2D& a, const Geometry::Point_2D& b);

// The planar length of a line's segments with each dx multiplied by the
// scale; parts are not joined. Other kinds of geometry have length 0.
double shape_length(const Geometry::Geometry& shape, double x_scale);

// How a house stands off its street: `side` perpendicular to the segment
// (positive to the left of the direction of travel) and `end` from each end
// of the line, as a fraction of its length or as a distance.
struct Shape_offsets
{
    double side = 0;
    double end = 0;
    bool end_is_fraction = false;
    bool geographic = false;
};

// The point at the fraction of the line's usable stretch (the line less the
// end offset at each end), moved by the side offset; a point shape gives
// itself. Null for an empty shape or one that is neither a point nor a line.
std::shared_ptr<Geometry::Point> point_along_shape(
    const Geometry::Geometry& shape, double fraction, const Shape_offsets& offsets);

// As point_along_shape, but null unless both coordinates of the point are
// finite: a placement that cannot stand makes no point, and one that can
// needs no second look at it.
std::shared_ptr<Geometry::Point> finite_point_along_shape(
    const Geometry::Geometry& shape, double fraction, const Shape_offsets& offsets);

struct Nearest_house
{
    std::int64_t house = 0;
    std::shared_ptr<Geometry::Point> point; // null when nothing could be placed
    double fraction = 0; // along the range, 0 to 1
    double distance = 0;
};

// The house number of the range from..to (steps of 2 when both ends share
// their parity, else 1) whose placed point lies nearest to the location,
// the first one from `from` on ties. House h stands at fraction
// (h - from) / (to - from); a one-number range at 0.5. Only the few houses
// beside the location's projection onto each segment are placed, so the cost
// does not grow with the size of the range.
Nearest_house nearest_house_on_shape(std::int64_t from, std::int64_t to, const Geometry::Point_2D& location,
    const Geometry::Geometry& shape, const Shape_offsets& offsets);

} // namespace Vexa_runtimecore::Geocoding
