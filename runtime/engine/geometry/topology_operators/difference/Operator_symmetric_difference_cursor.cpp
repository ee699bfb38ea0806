/*
 * Gives the parts that an input geometry and the fixed second geometry do not share. The base
 * class's next() calls meet() for each input, and meet() tries the cheap answers first: missing or
 * empty operands, then unequal dimensions, then points. What is left goes to the topology engine
 * with both operands unchanged.
 */
#include "geometry/topology_operators/difference/Operator_symmetric_difference_cursor.h"

#include "geometry/base/Envelope_2D.h"
#include "geometry/base/Geometry_type.h"
#include "geometry/model/Geometry.h"
#include "geometry/model/Point.h"
#include "geometry/multi_vertex/Multi_point.h"
#include "geometry/overlay/topological_overlay.h"
#include "geometry/topology/calculate_tolerance.h"
#include "geometry/topology_operators/difference/point_set_difference.h"

#include <utility>

namespace Vexa_runtimecore::Geometry {

Operator_symmetric_difference_cursor::Operator_symmetric_difference_cursor(std::shared_ptr<Geometry_cursor> input,
    const std::shared_ptr<Geometry_cursor>& second, std::shared_ptr<Spatial_reference> spatial_reference,
    Progress_tracker* progress_tracker)
    : Second_geometry_cursor(std::move(input), second, std::move(spatial_reference), progress_tracker)
{ }

std::shared_ptr<Geometry> Operator_symmetric_difference_cursor::meet(const std::shared_ptr<Geometry>& a) const
{
    const std::shared_ptr<Geometry>& b = second();
    // A second cursor without geometries leaves every input as it is.
    if (!b)
        return a;
    const int da = a->get_dimension();
    const int db = b->get_dimension();
    // With two empties the higher dimension wins, and on a tie b is returned.
    if (a->is_empty() && b->is_empty())
        return da > db ? a : b;
    if (a->is_empty())
        return b;
    if (b->is_empty())
        return a;
    const int ta = a->get_type();
    const int tb = b->get_type();
    // Unequal dimensions are settled without looking at positions: a polyline against a polygon
    // gives the polygon. The code below relies on da == db.
    if (da != db)
        return da > db ? a : b;
    // One tolerance serves both operands, so it is taken from their merged extent.
    Envelope_2D extent;
    a->query_envelope_2D(extent);
    extent.normalize();
    Envelope_2D other;
    b->query_envelope_2D(other);
    extent.merge(other);
    const double tolerance = calculate_tolerance(spatial_reference(), extent, false);
    if (ta == Geometry_type::Point && tb == Geometry_type::Point)
        return symmetric_difference_of_points(static_cast<const Point&>(*a), static_cast<const Point&>(*b), tolerance);
    // Different types of dimension 0 are a point and a multipoint, in either order. Two
    // multipoints have equal types and go on to the engine.
    if (da == 0 && ta != tb) {
        const bool a_is_point = ta == Geometry_type::Point;
        const auto& points = static_cast<const Multi_point&>(a_is_point ? *b : *a);
        const auto& point = static_cast<const Point&>(a_is_point ? *a : *b);
        return symmetric_difference_of_multi_point_and_point(points, point, tolerance);
    }
    // Operands of one dimension but different types (an envelope and a
    // polygon, a segment and a polyline) meet as multipaths in the engine:
    // neither of them alone is their symmetric difference.
    return topological_symmetric_difference(a, b, spatial_reference(), progress_tracker());
}

} // namespace Vexa_runtimecore::Geometry
