/*
 * Checks the operands and hands them to Operator_intersection_cursor, which does the intersecting;
 * only a pair of points is answered here directly. The pair form runs a cursor over two
 * single-geometry cursors and takes its one result, while the cursor form returns a cursor that
 * computes as it is read. Acceleration is a separate, optional step that stores search structures
 * in the geometry itself.
 */
#include "geometry/topology_operators/intersection/Operator_intersection_local.h"

#include "geometry/base/Envelope_2D.h"
#include "geometry/base/Geometry_type.h"
#include "geometry/containers/Static_shared_ptr.h"
#include "geometry/errors/geometry_errors.h"
#include "geometry/model/Geometry.h"
#include "geometry/model/Point.h"
#include "geometry/model/Simple_geometry_cursor.h"
#include "geometry/multi_vertex/Multi_vertex_geometry_impl.h"
#include "geometry/operators/Operator_type.h"
#include "geometry/topology/calculate_tolerance.h"
#include "geometry/topology_operators/intersection/Operator_intersection_cursor.h"
#include "geometry/topology_operators/intersection/intersect_two_points.h"

#include <utility>

namespace Vexa_runtimecore::Geometry {

namespace {

// Below this many vertices a polygon's segments are searched faster than
// its quad tree.
constexpr int quad_tree_min_vertices = 20;

} // namespace

Operator_intersection_local::Operator_intersection_local(Operator_factory* factory)
    : Operator_intersection(factory)
{ }

Operator_type Operator_intersection_local::get_type() const
{
    return Operator_type::Intersection;
}

bool Operator_intersection_local::can_accelerate_geometry(const Geometry& geometry) const
{
    const int type = geometry.get_type();
    return !geometry.is_empty() && (type == Geometry_type::Polyline || type == Geometry_type::Polygon);
}

bool Operator_intersection_local::accelerate_geometry(
    Geometry& geometry, const std::shared_ptr<Spatial_reference>& spatial_reference, Acceleration_degree degree) const
{
    // This test also guards the access to the impl below, which assumes a geometry with vertices.
    if (!can_accelerate_geometry(geometry))
        return false;
    const double tolerance = calculate_geometry_tolerance(spatial_reference, geometry, false);
    Multi_vertex_geometry_impl& impl = *geometry.get_impl();
    bool accelerated = impl.build_raster_accelerator(tolerance, degree);
    // The tree is built first in the expression, so it is attempted even when the raster
    // succeeded; with the operands of || swapped, a successful raster would skip it. At degree 1 a
    // polygon of 19 vertices gets at most a raster, one of 20 is tried for both.
    if (geometry.get_type() == Geometry_type::Polygon && impl.get_point_count() >= quad_tree_min_vertices
        && degree != 0)
        accelerated = impl.build_segment_quad_tree() || accelerated;
    return accelerated;
}

std::shared_ptr<Geometry> Operator_intersection_local::execute(const std::shared_ptr<Geometry>& geometry_a,
    const std::shared_ptr<Geometry>& geometry_b, const std::shared_ptr<Spatial_reference>& spatial_reference,
    Progress_tracker* progress_tracker) const
{
    if (!geometry_a || !geometry_b)
        throw_invalid_argument();
    if (geometry_a->get_type() == Geometry_type::Point && geometry_b->get_type() == Geometry_type::Point)
        return intersect_two_points(
            static_cast<const Point&>(*geometry_a), static_cast<const Point&>(*geometry_b), spatial_reference);
    // The operand cursors live in the holders' bytes; the cursor made after
    // them drops its copies first.
    Static_shared_ptr<Simple_geometry_cursor> input(geometry_a);
    Static_shared_ptr<Simple_geometry_cursor> intersector(geometry_b);
    // Mask -1 makes the cursor give one result for one input, so a single next() is the whole
    // answer.
    Operator_intersection_cursor cursor(input.shared(), intersector.shared(), spatial_reference, progress_tracker, -1);
    return cursor.next();
}

std::shared_ptr<Geometry_cursor> Operator_intersection_local::execute(std::shared_ptr<Geometry_cursor> input,
    std::shared_ptr<Geometry_cursor> intersector, const std::shared_ptr<Spatial_reference>& spatial_reference,
    Progress_tracker* progress_tracker, int dimension_mask) const
{
    // Only the input is checked here: a null intersector is allowed and gives a cursor without
    // results. A bad mask throws from the constructor, hence during this call and not at the first
    // next().
    if (!input)
        throw_invalid_argument();
    return std::make_shared<Operator_intersection_cursor>(
        std::move(input), intersector, spatial_reference, progress_tracker, dimension_mask);
}

} // namespace Vexa_runtimecore::Geometry
