/*
 * Converts a geometry between spatial references by way of geographic coordinates. After the cases
 * that need no conversion, project_geometry makes a copy and hands it to project_point or
 * project_vertices, which change it in place. Both helpers keep the same order: inverse
 * projection, datum transformation, forward projection.
 */
#include "geodatabase/sqlite/project_geometry.h"

#include "geometry/base/Geometry_type.h"
#include "geometry/model/Envelope.h"
#include "geometry/model/Geometry.h"
#include "geometry/model/Point.h"
#include "geometry/multi_vertex/Polygon.h"
#include "geometry/projecting/helpers/vertex_projection.h"
#include "geometry/spatial_reference/Projection_transformation.h"
#include "geometry/spatial_reference/Spatial_reference.h"

namespace Vexa_runtimecore::Geodatabase {

using Geometry::Spatial_reference;

namespace {

bool is_projected(const Spatial_reference& reference)
{
    return reference.get_coordinate_system_type() == Spatial_reference::projected;
}

void project_point(const std::shared_ptr<Spatial_reference>& from, const std::shared_ptr<Spatial_reference>& to,
    const Geometry::Projection_transformation& transformation, Geometry::Point& point)
{
    // The transformation works on longitude and latitude, so projected coordinates must be
    // unprojected first. Between two geographic systems, both projection steps are skipped and
    // only the transformation runs.
    if (is_projected(*from))
        Geometry::project_point_inverse(from, point, 0.0);
    Geometry::transform_point_geographic(transformation, point);
    if (is_projected(*to))
        Geometry::project_point_forward(to, point);
}

void project_vertices(const std::shared_ptr<Spatial_reference>& from, const std::shared_ptr<Spatial_reference>& to,
    const Geometry::Projection_transformation& transformation, Geometry::Geometry& geometry)
{
    if (is_projected(*from))
        Geometry::project_vertices_inverse(from, geometry, 0.0);
    Geometry::transform_vertices_geographic(transformation, geometry, true);
    if (is_projected(*to))
        Geometry::project_vertices_forward(to, geometry);
}

} // namespace

std::shared_ptr<Geometry::Geometry> project_geometry(const std::shared_ptr<Geometry::Geometry>& geometry,
    const std::shared_ptr<Spatial_reference>& from, const std::shared_ptr<Spatial_reference>& to)
{
    // The result is the same shared object in this case, not a copy, so changing it also changes
    // the input. The null tests come first because the later ones dereference the pointers.
    if (!geometry || geometry->is_empty() || !from || !to || from->equals(*to))
        return geometry;
    // A local system has no relation to any other: its coordinates stay.
    if (from->get_coordinate_system_type() == Spatial_reference::local
        || to->get_coordinate_system_type() == Spatial_reference::local)
        return geometry;
    const auto transformation = Geometry::Projection_transformation::create(from, to);
    if (geometry->get_type() == Geometry::Geometry_type::Point) {
        // Points have their own projection functions, hence the separate branch. Working on a
        // clone keeps the caller's geometry unchanged.
        auto point = std::shared_ptr<Geometry::Geometry>(geometry->clone());
        project_point(from, to, *transformation, static_cast<Geometry::Point&>(*point));
        return point;
    }
    std::shared_ptr<Geometry::Geometry> projected;
    if (geometry->get_type() == Geometry::Geometry_type::Envelope) {
        // A rectangle in one system is no rectangle in another.
        auto polygon = std::make_shared<Geometry::Polygon>();
        // As polygon vertices, the corners can move independently, so an Envelope comes back as a
        // Polygon and callers must not expect the input type.
        polygon->add_envelope(static_cast<const Geometry::Envelope&>(*geometry), false);
        projected = std::move(polygon);
    } else {
        projected = geometry->clone();
    }
    project_vertices(from, to, *transformation, *projected);
    return projected;
}

} // namespace Vexa_runtimecore::Geodatabase
