#include "cim_rasterizer/drawing/simple_marker_ring.h"

#include "cim_rasterizer/model/Simple_marker.h"
#include "geometry/multi_vertex/Polygon.h"

#include <cmath>

namespace Vexa_runtimecore::Cim_rasterizer {

namespace {

constexpr double pi = 3.14159265358979323846;

// The step rule gives about 5 points per point of radius at large sizes;
// beyond this count a marker is far larger than any canvas it could land on.
constexpr double max_ring_points = 1 << 16;

} // namespace

std::shared_ptr<Geometry::Polygon> simple_marker_ring(int shape, double size)
{
    if (!std::isfinite(size))
        return nullptr;
    const double r = size / 2;
    auto ring = std::make_shared<Geometry::Polygon>();
    if (shape == Simple_marker::square) {
        ring->start_path(-r, -r);
        ring->line_to(-r, r);
        ring->line_to(r, r);
        ring->line_to(r, -r);
        return ring;
    }
    double step = pi / 2;
    double count = 4;
    if (size > 0.4) {
        step = 2 * std::acos(1 - 0.2 / size);
        count = std::floor(2 * pi / step + 0.5);
        if (count > max_ring_points) {
            count = max_ring_points;
            step = 2 * pi / count;
        }
    }
    const int n = static_cast<int>(count);
    ring->start_path(r, 0);
    for (int i = 1; i < n; ++i)
        ring->line_to(r * std::cos(i * step), -r * std::sin(i * step));
    return ring;
}

} // namespace Vexa_runtimecore::Cim_rasterizer
