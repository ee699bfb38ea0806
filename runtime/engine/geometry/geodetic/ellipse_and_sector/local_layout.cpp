/*
 * Supplies the steps that turn a shape laid out in a plane around a centre into a geometry in the
 * caller's spatial reference. The centre goes through center_in_gcs first, the points are
 * collected by a Layout_builder, and project_local_layout then places the result on the ellipsoid
 * using that converted centre. ring_through reuses the builder to turn an existing run of points
 * into a polygon.
 */
#include "geometry/geodetic/ellipse_and_sector/local_layout.h"

#include "geometry/base/Geometry_type.h"
#include "geometry/errors/geometry_errors.h"
#include "geometry/geodetic/ellipse_and_sector/create_local_azimuthal_equidistant.h"
#include "geometry/geodetic/geodesic_computations/transform_point_in_place.h"
#include "geometry/multi_vertex/Multi_path.h"
#include "geometry/multi_vertex/Multi_point.h"
#include "geometry/multi_vertex/Multi_vertex_geometry_impl.h"
#include "geometry/multi_vertex/Polygon.h"
#include "geometry/multi_vertex/Polyline.h"
#include "geometry/projecting/project/Operator_project.h"
#include "geometry/spatial_reference/Projection_transformation.h"
#include "geometry/spatial_reference/Spatial_reference.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Vexa_runtimecore::Geometry {

namespace {

constexpr int projected = 2;

std::shared_ptr<Multi_vertex_geometry> make_geometry(int geometry_type)
{
    switch (geometry_type) {
    case Geometry_type::Polygon:
        return std::make_shared<Polygon>();
    case Geometry_type::Polyline:
        return std::make_shared<Polyline>();
    case Geometry_type::Multi_point:
        return std::make_shared<Multi_point>();
    default:
        throw_invalid_argument();
    }
}

} // namespace

Point_2D center_in_gcs(
    const std::shared_ptr<Spatial_reference>& spatial_reference, const Point_2D& center, const char* outside_message)
{
    // A centre outside a projected system is taken to be in geographic units already, so it is
    // returned unconverted once it is known to be finite.
    if (spatial_reference->get_coordinate_system_type() != projected) {
        // No geographic system holds a point without a finite position.
        if (!std::isfinite(center.x) || !std::isfinite(center.y))
            throw_invalid_argument(outside_message);
        return center;
    }
    const auto to_gcs = Projection_transformation::create(spatial_reference, spatial_reference->get_gcs());
    Point_2D result;
    // One point is sent, so any count other than 1 means it was lost. A non-finite projected
    // centre ends here too, because the conversion marks it as lost, and the caller's message is
    // thrown as in the branch above.
    if (transform_point_in_place(to_gcs, &center, 1, &result) != 1)
        throw_invalid_argument(outside_message);
    return result;
}

// Only Polygon, Polyline and Multi_point get past make_geometry; any other type throws before the
// object exists. path_ covers both path types, while polyline_ singles out the open one.
Layout_builder::Layout_builder(int geometry_type, std::uint32_t capacity)
    : geometry_(make_geometry(geometry_type))
    , path_(geometry_type != Geometry_type::Multi_point)
    , polyline_(geometry_type == Geometry_type::Polyline)
{
    // The storage holds at most INT_MAX vertices; a larger request fails when
    // the points are added, not here.
    geometry_->reserve(static_cast<int>(std::min<std::uint32_t>(capacity, std::numeric_limits<int>::max())));
}

void Layout_builder::add(double x, double y)
{
    if (!path_) {
        geometry_->get_impl()->add_xy(x, y);
        return;
    }
    // A started path stays empty until its second point: count instead.
    auto& path = static_cast<Multi_path&>(*geometry_);
    // For points A, B and C this gives start_path(A), line_to(B), line_to(C). The counter never
    // resets, so one builder makes at most one path.
    if (added_++ == 0)
        path.start_path(x, y);
    else
        path.line_to(x, y);
}

std::shared_ptr<Geometry> Layout_builder::geometry() const
{
    // The builder keeps its own reference to the same object, so an add after this call also
    // changes the geometry already handed out.
    return geometry_;
}

std::shared_ptr<Geometry> ring_through(const Multi_vertex_geometry& points)
{
    const int n = points.get_point_count();
    Layout_builder builder(Geometry_type::Polygon, static_cast<std::uint32_t>(n));
    // The points are taken in index order with no closing point added. With no points the loop is
    // skipped and an empty Polygon is returned.
    for (int i = 0; i < n; ++i) {
        const Point_2D p = points.get_xy(i);
        builder.add(p.x, p.y);
    }
    return builder.geometry();
}

std::shared_ptr<Geometry> project_local_layout(const std::shared_ptr<Geometry>& layout,
    const std::shared_ptr<Spatial_reference>& spatial_reference, const Point_2D& gcs_center, std::uint16_t options,
    Progress_tracker* progress_tracker)
{
    // The local system is built on the target's own geographic system, so gcs_center must be in
    // that system's units, as center_in_gcs returns it, and not in projected units.
    const auto local = create_local_azimuthal_equidistant(spatial_reference->get_gcs(), gcs_center);
    const auto transformation
        = Projection_transformation::create_with_geographic_transformation(local, spatial_reference, nullptr, &options);
    return Operator_project::local()->execute(layout, transformation, progress_tracker);
}

} // namespace Vexa_runtimecore::Geometry
