#pragma once

#include "geometry/model/Shared_callback_ref.h"

namespace Vexa_runtimecore::Geometry {

class Multi_path;
class Multi_point;
class Point;
class Polygon;

// The relations of a polygon with another polygon, a polyline, a point or a
// multipoint: the raster first, then point location, then a scan of the
// candidate segment pairs that decides proper crossings without a graph,
// and only where the full topology must answer a matrix with a fixed
// pattern. A proper crossing has both parameters strictly inside (0, 1).

bool polygon_equals_polygon(const Polygon& a, const Polygon& b, double tolerance);
bool evaluate_polygon_disjoint_polygon(const Polygon& a, const Polygon& b, double tolerance);
bool evaluate_polygon_disjoint_polyline(const Polygon& a, const Multi_path& b, double tolerance);
// No path pair near, no segments meeting, and no first vertex of a path of
// one inside the other.
bool polygon_disjoint_scan(const Polygon& a, const Multi_path& b, double tolerance);
// The second half of that scan, for a caller that knows the boundaries do
// not meet: no first vertex of a path of one inside the other.
bool polygon_paths_apart(const Polygon& a, const Multi_path& b, double tolerance);

bool evaluate_polygon_contains_polygon(
    const Polygon& a, const Polygon& b, double tolerance, Progress_tracker* progress);
bool evaluate_polygon_contains_polyline(
    const Polygon& a, const Multi_path& b, double tolerance, Progress_tracker* progress);

// The scan-and-matrix routines.
bool polygon_contains_polygon(const Polygon& a, const Polygon& b, double tolerance, Progress_tracker* progress);
bool polygon_touches_polygon(const Polygon& a, const Polygon& b, double tolerance, Progress_tracker* progress);
bool polygon_overlaps_polygon(const Polygon& a, const Polygon& b, double tolerance, Progress_tracker* progress);
bool polygon_contains_polyline(const Polygon& a, const Multi_path& b, double tolerance, Progress_tracker* progress);
bool polygon_touches_polyline(const Polygon& a, const Multi_path& b, double tolerance, Progress_tracker* progress);
bool polygon_crosses_polyline(const Polygon& a, const Multi_path& b, double tolerance, Progress_tracker* progress);

// An empty point throws Empty_geometry.
bool polygon_contains_point(const Polygon& a, const Point& b, double tolerance);
bool polygon_touches_point(const Polygon& a, const Point& b, double tolerance);

bool polygon_disjoint_multipoint(const Polygon& a, const Multi_point& b, double tolerance);
bool polygon_touches_multipoint(const Polygon& a, const Multi_point& b, double tolerance);
bool polygon_crosses_multipoint(const Polygon& a, const Multi_point& b, double tolerance);
bool polygon_contains_multipoint(const Polygon& a, const Multi_point& b, double tolerance);

} // namespace Vexa_runtimecore::Geometry
