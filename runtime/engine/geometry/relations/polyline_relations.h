#pragma once

#include <vector>

namespace Vexa_runtimecore::Geometry {

class Multi_path;
struct Point_2D;

// Relations of two multipaths decided segment by segment, without a
// topology graph. Only straight segments: a curve throws Internal_error.

// Every segment of a lies on segments of b within t; with same_direction
// only stretches of b running the same way count.
bool linear_covered_by(const Multi_path& a, const Multi_path& b, double tolerance, bool same_direction);
bool multipath_covered_both_ways(const Multi_path& a, const Multi_path& b, double tolerance, bool same_direction);
// Same paths, same vertex counts, each vertex near its namesake.
bool multipath_equals_vertexwise(const Multi_path& a, const Multi_path& b, double tolerance);

// 1: a and b share a stretch longer than t; 0: they meet only in points or
// in stretches no longer than t; -1: they do not meet. Meeting points are
// appended to `points` when it is given.
int classify_linear_intersection(
    const Multi_path& a, const Multi_path& b, double tolerance, std::vector<Point_2D>* points);

bool polyline_intersects_polyline(const Multi_path& a, const Multi_path& b, double tolerance);
bool polyline_equals_polyline(const Multi_path& a, const Multi_path& b, double tolerance);
bool polyline_contains_polyline(const Multi_path& a, const Multi_path& b, double tolerance);
bool polyline_touches_polyline(const Multi_path& a, const Multi_path& b, double tolerance);
bool polyline_crosses_polyline(const Multi_path& a, const Multi_path& b, double tolerance);
bool polyline_overlaps_polyline(const Multi_path& a, const Multi_path& b, double tolerance);

} // namespace Vexa_runtimecore::Geometry
