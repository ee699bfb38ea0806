/*
 * Gives the line effects their sideways moves: offset_path shifts a whole geometry through the
 * offset operator, while outer_corner and first_path_end work out single points at the end of the
 * first path directly from its vertices.
 */
#include "cim_rasterizer/operators/path_offset.h"

#include "geometry/multi_vertex/Multi_path.h"
#include "geometry/operators/Operator_factory_local.h"
#include "geometry/operators/Operator_type.h"
#include "geometry/topology_operators/edit/Operator_offset.h"

#include <cmath>

namespace Vexa_runtimecore::Cim_rasterizer {

namespace {

constexpr double bevel_ratio = 4.0;
constexpr double flatten_error = 0.03;

const Geometry::Operator_offset& offset_operator()
{
    // Looked up on the first call and then kept by the static, so the returned reference stays
    // valid between calls.
    static const auto op = std::static_pointer_cast<Geometry::Operator_offset>(
        Geometry::Operator_factory_local::get_instance()->get_operator(Geometry::Operator_type::Offset));
    return *op;
}

} // namespace

std::shared_ptr<Geometry::Multi_path> offset_path(
    const std::shared_ptr<Geometry::Multi_path>& geometry, double distance, int join_type)
{
    if (!std::isfinite(distance))
        return nullptr;
    const auto result
        = offset_operator().execute(geometry, nullptr, distance, join_type, bevel_ratio, flatten_error, nullptr);
    if (!result || result->is_empty())
        return nullptr;
    // A result of another geometry kind also becomes null through the cast.
    return std::dynamic_pointer_cast<Geometry::Multi_path>(result);
}

Geometry::Point_2D first_path_end(const Geometry::Multi_path& geometry)
{
    // The path end is one past the last vertex. The geometry needs a first path with a vertex in
    // it; outer_corner checks this for itself.
    return geometry.get_xy(geometry.get_path_end(0) - 1);
}

bool outer_corner(const Geometry::Multi_path& geometry, double distance, Geometry::Point_2D& corner)
{
    if (geometry.get_path_count() == 0 || geometry.get_path_size(0) < 2)
        return false;
    const int last = geometry.get_path_end(0) - 1;
    const Geometry::Point_2D end = geometry.get_xy(last);
    const Geometry::Point_2D start = geometry.get_xy(last - 1);
    const double length = std::hypot(end.x - start.x, end.y - start.y);
    if (!(length > 0))
        return false;
    const double ux = (end.x - start.x) / length;
    const double uy = (end.y - start.y) / length;
    // (uy, -ux) is the right-hand normal: a last segment from (0, 0) to (10, 0) with distance 2
    // gives (10, -2).
    corner = { end.x + distance * uy, end.y - distance * ux };
    return true;
}

} // namespace Vexa_runtimecore::Cim_rasterizer
