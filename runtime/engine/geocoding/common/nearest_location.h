#pragma once

#include "geometry/base/Point_2D.h"

#include <memory>

namespace Vexa_runtimecore::Geometry {
class Geometry;
class Point;
class Spatial_reference;
} // namespace Vexa_runtimecore::Geometry

namespace Vexa_runtimecore::Geocoding {

// Whether the geometry lies nearer to the location than `best`, which then
// becomes its distance. A point counts by its distance (planar for a
// projected reference, kind 2; else in degrees with x scaled by the cosine of
// the mean latitude, and across the 180° meridian when the radius reaches
// over it). Another geometry counts by its nearest coordinate, 0 when the
// location lies inside an area; `nearest` becomes that coordinate (the
// location itself inside an area). An empty geometry, or one the operators
// cannot measure, is not nearer.
bool update_nearest(int kind, const std::shared_ptr<Geometry::Geometry>& geometry, const Geometry::Point_2D& location,
    const std::shared_ptr<Geometry::Spatial_reference>& spatial_reference, double& best,
    std::shared_ptr<Geometry::Point>& nearest, double radius);

} // namespace Vexa_runtimecore::Geocoding
