/*
 * Computes the convex hull of one geometry, doing the least work its type allows. hull_of first
 * asks the static is_convex, and a convex input is returned as the same object. Two-point results
 * become polylines, and what is left goes to convex_hull_of_vertices. The single execute calls
 * hull_of directly, while the cursor execute reaches it through Operator_convex_hull_cursor.
 */
#include "geometry/topology_operators/convex_hull/Operator_convex_hull_local.h"

#include "geometry/base/Geometry_type.h"
#include "geometry/construction/hull/convex_hull_of_vertices.h"
#include "geometry/construction/hull/is_path_convex.h"
#include "geometry/errors/geometry_errors.h"
#include "geometry/model/Point.h"
#include "geometry/multi_vertex/Multi_path_impl.h"
#include "geometry/multi_vertex/Polygon.h"
#include "geometry/multi_vertex/Polyline.h"
#include "geometry/operators/Operator_type.h"
#include "geometry/segments/Segment.h"
#include "geometry/topology_operators/convex_hull/Operator_convex_hull_cursor.h"

#include <utility>

namespace Vexa_runtimecore::Geometry {

Operator_convex_hull_local::Operator_convex_hull_local(Operator_factory* factory)
    : Operator_convex_hull(factory)
{ }

Operator_type Operator_convex_hull_local::get_type() const
{
    return Operator_type::Convex_hull;
}

std::shared_ptr<Geometry> Operator_convex_hull_local::execute(
    const std::shared_ptr<Geometry>& geometry, Progress_tracker* /*progress_tracker*/) const
{
    return hull_of(geometry);
}

std::shared_ptr<Geometry_cursor> Operator_convex_hull_local::execute(
    std::shared_ptr<Geometry_cursor> geometries, bool merge, Progress_tracker* progress_tracker) const
{
    return std::make_shared<Operator_convex_hull_cursor>(std::move(geometries), merge, progress_tracker);
}

bool Operator_convex_hull_local::is_convex(const Geometry& geometry, Progress_tracker* /*progress_tracker*/) const
{
    return is_convex(geometry);
}

bool Operator_convex_hull_local::is_convex(const Geometry& geometry)
{
    // Tested before the type, so an empty geometry counts as convex whatever its kind, and the
    // count checks below deal with at least one point.
    if (geometry.is_empty())
        return true;
    const int type = geometry.get_type();
    if (type == Geometry_type::Point || type == Geometry_type::Envelope)
        return true;
    // A segment is reported as not convex so that hull_of goes on to turn it into a polyline.
    if ((type & Geometry_kind::segment) != 0)
        return false;
    if (type == Geometry_type::Multi_point)
        return geometry.get_impl()->get_point_count() == 1;
    if ((type & Geometry_kind::multi_path) == 0)
        return false;
    const auto& paths = static_cast<const Multi_path_impl&>(*geometry.get_impl());
    // A polyline of three vertices fails even when they lie on one line; its hull is then worked
    // out from the vertices.
    if (type == Geometry_type::Polyline)
        return paths.get_path_count() == 1 && paths.get_point_count() <= 2;
    if (paths.get_path_count() != 1)
        return false;
    // With up to two vertices there is no turn to test, so is_path_convex sees rings of three or
    // more.
    return paths.get_point_count() <= 2 || is_path_convex(paths, 0);
}

std::shared_ptr<Geometry> Operator_convex_hull_local::hull_of(const std::shared_ptr<Geometry>& geometry)
{
    // The pointer is dereferenced unchecked, so callers must pass a geometry. Points and envelopes
    // leave here and never reach the type checks below.
    if (is_convex(*geometry))
        return geometry;
    const int type = geometry->get_type();
    if ((type & Geometry_kind::segment) != 0) {
        auto polyline = std::make_shared<Polyline>(geometry->get_description());
        static_cast<Multi_path_impl&>(*polyline->get_impl()).add_segment(static_cast<const Segment&>(*geometry), true);
        return polyline;
    }
    // By point count, a multipoint of one has already been returned as it is, two become a line
    // between them, and three or more go to the general hull.
    if (type == Geometry_type::Multi_point && geometry->get_impl()->get_point_count() == 2) {
        auto polyline = std::make_shared<Polyline>(geometry->get_description());
        auto& path = static_cast<Multi_path_impl&>(*polyline->get_impl());
        Point point;
        geometry->get_impl()->get_point(0, point);
        path.start_path(point);
        geometry->get_impl()->get_point(1, point);
        path.line_to(point);
        return polyline;
    }
    // convex_hull_of_vertices reads vertices, so a kind without a vertex list is refused here.
    if ((type & Geometry_kind::multi_vertex) == 0)
        throw_invalid_argument("invalid shape type");
    return convex_hull_of_vertices(*geometry);
}

} // namespace Vexa_runtimecore::Geometry
