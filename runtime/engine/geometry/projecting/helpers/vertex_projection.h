#pragma once

#include <memory>

namespace Vexa_runtimecore::Geometry {

class Geometry;
class Point;
class Projection_transformation;
class Spatial_reference;

// Vertices converted in place through the projection engine, at most 1000 per
// engine call; the geometry is told once at the end that its coordinates
// changed. With a pannable system a converted x farther than 179/360 of the
// pannable width from the reference line and on the other side of it than
// the input vertex is moved by that width back to the input's side.

// Longitude and latitude (in the geographic system's unit) to the projected
// system; the reference line is the projection's centre.
void project_vertices_forward(const std::shared_ptr<Spatial_reference>& spatial_reference, Geometry& geometry);
void project_point_forward(const std::shared_ptr<Spatial_reference>& spatial_reference, Point& point);
// Back to longitude and latitude around the central longitude (NaN or
// infinite counts as 0); a non-zero central longitude turns the side rule
// off.
void project_vertices_inverse(
    const std::shared_ptr<Spatial_reference>& spatial_reference, Geometry& geometry, double central_longitude);
void project_point_inverse(
    const std::shared_ptr<Spatial_reference>& spatial_reference, Point& point, double central_longitude);

// From the transformation's input geographic system to its output one. With
// a usable datum shift: true; longitudes stay continuous with the first
// vertex of each batch, and with clamp_at_poles latitudes beyond 89.9 degrees
// are shifted at 89.9 and given their excess back (at most 90 degrees).
// Without one: false, after converting the unit and the prime meridian.
bool transform_vertices_geographic(
    const Projection_transformation& transformation, Geometry& geometry, bool clamp_at_poles);
bool transform_point_geographic(const Projection_transformation& transformation, Point& point);

} // namespace Vexa_runtimecore::Geometry
