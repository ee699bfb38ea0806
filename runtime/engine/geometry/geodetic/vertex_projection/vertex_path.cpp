/*
 * Carries vertices between two systems in up to three steps, in place: out of the input
 * projection, across the geographic systems, into the output projection. Point sets then lose
 * their NaN vertices.
 */
#include "geometry/geodetic/vertex_projection/vertex_path.h"

#include "geometry/multi_vertex/Multi_point.h"
#include "geometry/projecting/helpers/vertex_projection.h"
#include "geometry/spatial_reference/Projection_transformation.h"
#include "geometry/spatial_reference/Spatial_reference.h"

#include <cmath>

namespace Vexa_runtimecore::Geometry {

namespace {

constexpr int projected = 2;

// Runs from the end so that a removal moves only points already looked at.
void remove_lost_points(Multi_point& points)
{
    for (int i = points.get_point_count() - 1; i >= 0; --i) {
        const Point_2D xy = points.get_xy(i);
        if (std::isnan(xy.x) || std::isnan(xy.y))
            points.remove_point(i);
    }
}

} // namespace

void project_vertices_through(
    const Projection_transformation& transformation, Geometry& geometry, double central_longitude)
{
    // An identity leaves the vertices unread, so NaN positions already present stay.
    if (transformation.is_identity() || geometry.is_empty())
        return;
    const auto input = transformation.get_input_spatial_reference();
    const auto output = transformation.get_output_spatial_reference();
    // The geographic shift works on longitude and latitude, so unprojecting must come first.
    if (input->get_coordinate_system_type() == projected)
        project_vertices_inverse(input, geometry, central_longitude);
    transform_vertices_geographic(transformation, geometry, false);
    if (output->get_coordinate_system_type() == projected)
        project_vertices_forward(output, geometry);
}

void project_point_set(const Projection_transformation& transformation, Multi_point& points)
{
    project_vertices_through(transformation, points, 0.0);
    // Runs after an identity too, so points that were NaN on arrival are removed as well.
    remove_lost_points(points);
}

} // namespace Vexa_runtimecore::Geometry
