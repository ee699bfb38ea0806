#pragma once

#include <memory>

namespace Vexa_runtimecore::Geometry {
class Polygon;
} // namespace Vexa_runtimecore::Geometry

namespace Vexa_runtimecore::Cim_rasterizer {

// The outline a simple marker of `size` points fills and strokes, centred on
// the origin: the square for shape 1, else a circle of straight steps short
// enough that the ring strays at most 0.1 point from the true circle. Null
// for a size that is not finite.
std::shared_ptr<Geometry::Polygon> simple_marker_ring(int shape, double size);

} // namespace Vexa_runtimecore::Cim_rasterizer
