/*
 * Builds the band by offsetting one path twice, by half the start width to each side, and joining
 * both results into a ring. The widths and the length are scaled once in the constructor, so
 * process_path works in scaled units. A path for which either offset fails yields null instead of
 * half a band.
 */
#include "cim_rasterizer/operators/Operator_tapered_polygon_cursor.h"

#include "cim_rasterizer/model/Geometric_effect.h"
#include "cim_rasterizer/operators/path_offset.h"

#include "geometry/multi_vertex/Polygon.h"
#include "geometry/multi_vertex/Polyline.h"

#include <utility>

namespace Vexa_runtimecore::Cim_rasterizer {

Operator_tapered_polygon_cursor::Operator_tapered_polygon_cursor(
    std::shared_ptr<Geometry::Geometry_cursor> input, const Geometric_effect& effect, double scale)
    : Path_geometry_cursor(std::move(input), false, true)
    , from_width_(effect.get_double(from_width_property) * scale)
    , to_width_(effect.get_double(to_width_property) * scale)
    , length_(effect.get_double(length_property) * scale)
{ }

std::shared_ptr<Geometry::Geometry> Operator_tapered_polygon_cursor::process_path(
    const std::shared_ptr<Geometry::Multi_path>& geometry, int path_index)
{
    auto path = std::make_shared<Geometry::Polyline>();
    path->add_path(*geometry, path_index, true);
    const auto right = offset_path(path, from_width_ / 2, miter_join);
    if (!right)
        return nullptr;
    const auto left = offset_path(path, -from_width_ / 2, miter_join);
    if (!left)
        return nullptr;
    auto band = std::make_shared<Geometry::Polygon>();
    band->add_path(*left, 0, true);
    // The second side is added from its last vertex to its first, so that the ring does not cross
    // itself: L0 L1 L2 is followed by R2 R1 R0. The path end is exclusive, hence the - 1.
    for (int v = right->get_path_end(0) - 1; v >= right->get_path_start(0); --v) {
        const Geometry::Point_2D point = right->get_xy(v);
        band->line_to(point.x, point.y);
    }
    return band;
}

} // namespace Vexa_runtimecore::Cim_rasterizer
