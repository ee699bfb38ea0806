#pragma once

#include "geometry/base/Point_2D.h"

#include <memory>

namespace Vexa_runtimecore::Geometry {
class Geometry;
class Multi_path;
} // namespace Vexa_runtimecore::Geometry

namespace Vexa_runtimecore::Map_renderer {

// Polylines and polygons as they are; an envelope as a polygon of one ring
// (xmin, ymin), (xmax, ymin), (xmax, ymax), (xmin, ymax); anything else none.
std::shared_ptr<Geometry::Multi_path> to_multi_path(const std::shared_ptr<Geometry::Geometry>& geometry);

// The centre of the geometry's envelope, x wrapped into the world width when
// that is positive; NaN, NaN without a geometry.
Geometry::Point_2D sequence_origin_for(const Geometry::Geometry* geometry, double world_width);

} // namespace Vexa_runtimecore::Map_renderer
