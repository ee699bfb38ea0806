#pragma once

#include "geometry/projecting/helpers/coordinate_system_parts.h"

namespace Vexa_runtimecore::Geometry {

class Spatial_reference;

// The inverse and direct problems of a geodetic curve type: 1 loxodrome,
// 2 great elliptic arc, 3 normal section, any other value the geodesic
// (shape preserving has no two-point solution and is refused by the
// callers). Angles in radians, distances in the unit of a.
using Inverse_solver = void (*)(double, double, double, double, double, double, double*, double*, double*);
using Direct_solver = void (*)(double, double, double, double, double, double, double*, double*);

Inverse_solver inverse_solver_for(int curve_type);
Direct_solver direct_solver_for(int curve_type);

// What the measures read of a spatial reference's geographic system: its
// ellipsoid (a = 1, e2 = 0 without a spheroid) and its radians per unit.
struct Geodetic_frame
{
    Ellipsoid ellipsoid;
    double radians_per_unit = 1.0;
};

Geodetic_frame geodetic_frame_of(const Spatial_reference& spatial_reference);

} // namespace Vexa_runtimecore::Geometry
