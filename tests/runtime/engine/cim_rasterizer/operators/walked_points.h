#pragma once

#include "carto_shapes.h"

#include "geometry/base/Point_2D.h"

#include "support/Geos_geometry.h"

#include <vector>

namespace Vexa_runtimecore::Cim_rasterizer::Testing {

// The vertex distances along the first path (closed back to its start when
// `closed`).
std::vector<double> vertex_distances(const Paths& paths, bool closed);

// Where the path walker puts a distance, by GEOS: on the segment it is in,
// or within the walker's tolerance past a vertex still on the segment
// before, extended; `overshoot` says how far past.
Geometry::Point_2D walked_point(const Geometry::Testing::Geos_geometry& line, const std::vector<double>& vertices,
    double distance, double& overshoot);

} // namespace Vexa_runtimecore::Cim_rasterizer::Testing
