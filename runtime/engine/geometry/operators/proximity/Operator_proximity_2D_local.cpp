/*
 * Answers the three proximity queries by checking the input, then choosing a path by geometry
 * type. A lone point is measured here; multipoints, and vertex queries on polylines and polygons,
 * go to the vertex scans; nearest-coordinate queries on polylines and polygons go to the segment
 * walk, after an optional interior test for polygons. Each query tests for NaN, then emptiness,
 * then type, and the casts rely on that order. The only member state is a constant empty answer.
 */
#include "geometry/operators/proximity/Operator_proximity_2D_local.h"

#include "geometry/base/Geometry_type.h"
#include "geometry/errors/geometry_errors.h"
#include "geometry/math/math_constants.h"
#include "geometry/model/Point.h"
#include "geometry/multi_vertex/Multi_path_impl.h"
#include "geometry/multi_vertex/Polygon.h"
#include "geometry/operators/point_in_polygon/point_in_polygon.h"
#include "geometry/operators/proximity/nearest_coordinate.h"
#include "geometry/operators/proximity/vertex_scans.h"
#include "geometry/operators/public_polygon.h"

#include <cmath>
#include <limits>
#include <memory>

namespace Vexa_runtimecore::Geometry {

namespace {

void check_query_point(const Point_2D& point)
{
    if (std::isnan(point.x) || std::isnan(point.y))
        throw_invalid_argument("NAN xy coordinates are not allowed");
}

// Left squared so that a radius can be compared without a root; callers take the root for the
// reported distance.
double proximity_squared_distance(const Point_2D& a, const Point_2D& b)
{
    const double dx = a.x - b.x;
    const double dy = a.y - b.y;
    return dx * dx + dy * dy;
}

// The cast is unchecked: callers must already have found the type to be Point.
const Point_2D& xy_of_point(const Geometry& geometry)
{
    return static_cast<const Point&>(geometry).get_xy();
}

// A lone point is its own vertex 0. For (3, 4) and a query at (0, 0) the squared distance is 25
// and the result holds 5.
Proximity_2D_result point_rule(const Geometry& geometry, const Point_2D& point)
{
    const Point_2D& xy = xy_of_point(geometry);
    return { xy, 0, std::sqrt(proximity_squared_distance(xy, point)) };
}

bool is_multi_path(int type)
{
    return type == Geometry_type::Polyline || type == Geometry_type::Polygon;
}

// Inside or on the boundary of the polygon within the operation tolerance of
// its extent, or exactly when the side is asked: there a point just outside
// must get its nearest boundary point and its side.
bool in_polygon(const Geometry& polygon, const Point_2D& point, bool exactly)
{
    Envelope_2D extent;
    polygon.query_envelope_2D(extent);
    const double tolerance = exactly ? 0.0 : extent.calculate_tolerance();
    // Owns the polygon that public_polygon may build, so it must outlive the test below.
    std::unique_ptr<Polygon> copy;
    // Both 1 (inside) and -1 (boundary) count as in.
    return is_point_in_polygon(public_polygon(polygon, copy), point, tolerance) != 0;
}

} // namespace

Operator_proximity_2D_local::Operator_proximity_2D_local(Operator_factory* factory)
    : Operator_proximity_2D(factory)
    , empty_result_({ nan, nan }, -1, nan)
{ }

Operator_type Operator_proximity_2D_local::get_type() const
{
    return Operator_type::Proximity_2D;
}

Proximity_2D_result Operator_proximity_2D_local::get_nearest_coordinate(
    const Geometry& geometry, const Point_2D& point, bool test_polygon_interior, bool calculate_left_right_side) const
{
    check_query_point(point);
    // An empty geometry is answered before its type is looked at, so even an unsupported type gets
    // the empty result instead of throwing.
    if (geometry.is_empty())
        return empty_result_;
    const int type = geometry.get_type();
    if (type == Geometry_type::Point)
        return point_rule(geometry, point);
    if (type == Geometry_type::Multi_point)
        return nearest_vertex(*geometry.get_impl(), point);
    if (!is_multi_path(type))
        throw_not_implemented();
    if (test_polygon_interior && type == Geometry_type::Polygon
        && in_polygon(geometry, point, calculate_left_right_side)) {
        // The interior lies right of every ring.
        Proximity_2D_result inside(point, 0, 0.0);
        inside.set_flags(calculate_left_right_side ? Proximity_2D_result::right_side_flag : 0);
        return inside;
    }
    // Only polylines and polygons get this far, which the downcast depends on.
    const auto& multipath = static_cast<const Multi_path_impl&>(*geometry.get_impl());
    return nearest_coordinate(multipath, point, calculate_left_right_side);
}

Proximity_2D_result Operator_proximity_2D_local::get_nearest_vertex(
    const Geometry& geometry, const Point_2D& point) const
{
    check_query_point(point);
    if (geometry.is_empty())
        return empty_result_;
    const int type = geometry.get_type();
    if (type == Geometry_type::Point)
        return point_rule(geometry, point);
    if (type != Geometry_type::Multi_point && !is_multi_path(type))
        throw_not_implemented();
    return nearest_vertex(*geometry.get_impl(), point);
}

std::vector<Proximity_2D_result> Operator_proximity_2D_local::get_nearest_vertices(
    const Geometry& geometry, const Point_2D& point, double search_radius, int max_vertex_count) const
{
    // The list reserves count + 1 entries: a count that leaves no room for
    // the one more is refused like a count of none.
    if (max_vertex_count <= 0 || max_vertex_count == std::numeric_limits<int>::max())
        throw_invalid_argument();
    check_query_point(point);
    if (geometry.is_empty())
        return {};
    const int type = geometry.get_type();
    if (type == Geometry_type::Point) {
        // Squaring drops the radius's sign: -5 accepts squared distances up to 25, just as 5 does.
        // The negated comparison also turns away a NaN distance or radius, which a plain > would
        // let through.
        if (!(proximity_squared_distance(xy_of_point(geometry), point) <= search_radius * search_radius))
            return {};
        return { point_rule(geometry, point) };
    }
    if (type != Geometry_type::Multi_point && !is_multi_path(type))
        throw_not_implemented();
    return vertices_within_radius(*geometry.get_impl(), point, search_radius, max_vertex_count);
}

} // namespace Vexa_runtimecore::Geometry
