/*
 * Provides the plane geometry for headings: the compass direction between two points, and a point
 * a given distance along a shape.
 */
#include "network_analyst/directions/evaluation/shape_headings.h"

#include "geometry/multi_vertex/Multi_vertex_geometry.h"

#include <cmath>

namespace Vexa_runtimecore::Network_analyst {

namespace {

constexpr double tie = 0x1p-52;
constexpr double degrees_per_radian = 180.0 / 3.14159265358979323846;

} // namespace

double heading(const Geometry::Point_2D& p, const Geometry::Point_2D& q)
{
    const double dx = q.x - p.x;
    const double dy = q.y - p.y;
    if (std::fabs(dx) <= tie && std::fabs(dy) <= tie)
        return 0.0;
    if (std::fabs(dy) < tie)
        return p.x <= q.x ? 90.0 : 270.0;
    if (std::fabs(dx) < tie)
        return p.y > q.y ? 180.0 : 0.0;
    // The arguments are swapped from the usual (y, x), so that 0 is north and angles grow
    // clockwise: dx 1, dy -1 gives 135, while dx -1, dy 1 gives -45 and ends as 315.
    const double degrees = std::atan2(dx, dy) * degrees_per_radian;
    if (degrees >= 0.0)
        return degrees;
    // A direction a hair west of north gives a few 1e-14 degrees below zero,
    // and adding 360 rounds that up to 360 itself: it is north.
    const double turned = degrees + 360.0;
    return turned < 360.0 ? turned : 0.0;
}

std::optional<Geometry::Point_2D> point_at_distance(
    const Geometry::Multi_vertex_geometry& shape, double d, bool from_end)
{
    const int count = shape.get_point_count();
    const auto vertex = [&](int n) { return shape.get_xy(from_end ? count - 1 - n : n); };
    std::optional<Geometry::Point_2D> point;
    double walked = 0.0;
    Geometry::Point_2D earlier = vertex(0);
    // Each segment walked overwrites the point, so the last one decides. With segments of 3 and 4
    // and d 5, the second gives t = (5 - 3) / 4 = 0.5; with d 9 it gives 1.5, past the end. A d of
    // 0 or less walks nothing.
    for (int n = 1; n < count && walked < d; ++n) {
        const Geometry::Point_2D later = vertex(n);
        const double length = std::hypot(later.x - earlier.x, later.y - earlier.y);
        // Repeated vertices would divide by zero; they are passed over and the earlier point
        // stands.
        if (length > 0.0) {
            const double t = (d - walked) / length;
            point = Geometry::Point_2D(earlier.x + t * (later.x - earlier.x), earlier.y + t * (later.y - earlier.y));
        }
        walked += length;
        earlier = later;
    }
    return point;
}

} // namespace Vexa_runtimecore::Network_analyst
