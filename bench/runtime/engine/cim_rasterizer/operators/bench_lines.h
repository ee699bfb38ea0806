#pragma once

#include "geometry/base/Point_2D.h"

#include <geos_c.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace Vexa_runtimecore::Geometry {
class Polyline;
}

namespace Vexa_runtimecore::Cim_rasterizer::Bench {

// A random walk of `count` vertices from (500, 500), steps up to 3 in x and
// y, the same for the same seed.
std::vector<Geometry::Point_2D> random_walk(std::uint64_t seed, int count);

std::shared_ptr<Geometry::Polyline> engine_line(const std::vector<Geometry::Point_2D>& vertices);

// Owned by the caller.
GEOSGeometry* geos_line(GEOSContextHandle_t context, const std::vector<Geometry::Point_2D>& vertices);

} // namespace Vexa_runtimecore::Cim_rasterizer::Bench
