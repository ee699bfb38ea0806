#pragma once

#include "geometry/base/Point_2D.h"

#include <memory>

namespace Vexa_runtimecore::Geometry {

class Spatial_reference;

// Moves count points (in the spatial reference's units, changed in place)
// the distance (metres) along the azimuth (radians clockwise from north) by
// the direct problem of the curve type: 1 loxodrome, 2 great elliptic arc,
// 3 normal section, any other value the geodesic. Returns the number of
// points that were moved and came back; the others are NaN. Curve type 4
// (shape preserving) throws Not_implemented; a missing or local spatial
// reference throws Invalid_argument.
int move_points_geodetic(const std::shared_ptr<Spatial_reference>& spatial_reference, Point_2D* points, int count,
    double distance, double azimuth, int curve_type);

} // namespace Vexa_runtimecore::Geometry
