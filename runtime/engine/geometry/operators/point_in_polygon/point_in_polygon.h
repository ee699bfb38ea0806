#pragma once

#include "geometry/base/Point_2D.h"

namespace Vexa_runtimecore::Geometry {

class Multi_path;
class Polygon;

// Where a point lies against an area: 1 inside, 0 outside, -1 on the boundary
// (within the tolerance, or, with tolerance 0, exactly on a vertex or, under
// the odd-even rule, inside a horizontal edge). A vertex at the point's height
// counts as for the point moved slightly downward. The tests walk the
// segments. is_point_in_polygon asks the polygon's accelerators first: its
// raster (when it decides at the tolerance), then its segment quad tree for
// the segments near the ray.

// Against the polygon by its fill rule (0 odd-even, else non-zero winding).
// An empty polygon, or a point outside its envelope grown by the tolerance,
// gives 0.
int is_point_in_polygon(const Polygon& polygon, const Point_2D& point, double tolerance);
// The same for each of count points, into answers: the polygon's envelope and
// accelerators are looked up once for the run.
void are_points_in_polygon(const Polygon& polygon, const Point_2D* points, int count, double tolerance, int* answers);

// Against one path of a multipath taken as a ring, by the odd-even rule.
int is_point_in_path(const Multi_path& multipath, int path_index, double tolerance, const Point_2D& point);

// Inside any ring of non-negative signed area (clockwise) by the winding
// rule; the holes are not looked at.
int is_point_in_outer_rings(const Polygon& polygon, const Point_2D& point, double tolerance);

// Whether path a lies inside path b, decided by the first midpoint of a's
// segments that is not on b's boundary. Every midpoint on it throws
// Internal_error; a path a without segments Corrupted_geometry.
bool is_path_inside_path(const Multi_path& multipath, int path_a, double tolerance, int path_b);

} // namespace Vexa_runtimecore::Geometry
