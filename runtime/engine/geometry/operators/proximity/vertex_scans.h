#pragma once

#include "geometry/base/Point_2D.h"
#include "geometry/base/Proximity_2D_result.h"

#include <vector>

namespace Vexa_runtimecore::Geometry {

class Multi_vertex_geometry_impl;

// The proximity operator's scans over the vertices of a multipoint, polyline
// or polygon, reading the position stream block by block. Distances are
// compared squared; the query point must not be NaN.

// The nearest vertex, the lowest index among equally near ones. When no
// vertex is nearer than the largest double (NaN or overflowing distances)
// the answer has index -1, a NaN coordinate and distance sqrt(largest double).
Proximity_2D_result nearest_vertex(const Multi_vertex_geometry_impl& vertices, const Point_2D& point);

// The max_count (at least 1) nearest vertices whose squared distance is at
// most radius squared, nearest first; equally near ones by index. A bounded
// max-heap keeps the scan at n log(max_count).
std::vector<Proximity_2D_result> vertices_within_radius(
    const Multi_vertex_geometry_impl& vertices, const Point_2D& point, double radius, int max_count);

} // namespace Vexa_runtimecore::Geometry
