#pragma once

#include "geometry/base/Envelope_2D.h"
#include "geometry/base/Point_2D.h"

namespace Vexa_runtimecore::Geometry {

class Multi_path;
class Multi_point;
class Multi_vertex_geometry;
class Point;

// The pairs in which one operand is made of isolated points. A point is near
// another when their squared distance is at most t squared.

// Every point of m is near some point of p.
bool multipoint_covers_multipoint(const Multi_vertex_geometry& p, const Multi_vertex_geometry& m, double tolerance);
// No vertex of a is near the point.
bool vertices_far_from_point(const Multi_vertex_geometry& a, const Point_2D& p, double tolerance);
// Some segment of a passes within t of the point.
bool point_on_multipath(const Multi_path& a, const Point_2D& p, double tolerance);
// The point is near a point of the polyline's boundary (its ends by the
// mod-2 rule).
bool polyline_touches_point(const Multi_path& a, const Point_2D& p, double tolerance);

// An empty point throws Empty_geometry.
bool polyline_disjoint_point(const Multi_path& a, const Point& p, double tolerance);
bool polyline_contains_point(const Multi_path& a, const Point& p, double tolerance);

// Some point of m lies on a, or with all_points every one does.
bool polyline_intersects_multipoint(const Multi_path& a, const Multi_point& m, double tolerance, bool all_points);
bool polyline_contains_multipoint(const Multi_path& a, const Multi_point& m, double tolerance);
bool polyline_touches_multipoint(const Multi_path& a, const Multi_point& m, double tolerance);
bool polyline_crosses_multipoint(const Multi_path& a, const Multi_point& m, double tolerance);

enum class Match_mode { within, equals, overlaps };
// within: every point of a is near a point of b; equals: that, and every
// point of b is near a point of a; overlaps: some point of each is near
// none of the other while some are matched.
bool multipoint_match(const Multi_point& a, const Multi_point& b, double tolerance, Match_mode mode);
bool multipoint_equals_vertexwise(const Multi_vertex_geometry& a, const Multi_vertex_geometry& b, double tolerance);
bool multipoint_intersects_multipoint(
    const Multi_vertex_geometry& a, const Multi_vertex_geometry& b, double tolerance);
bool multipoint_equals_multipoint(const Multi_point& a, const Multi_point& b, double tolerance);
bool multipoint_contains_multipoint(const Multi_point& a, const Multi_point& b, double tolerance);
bool multipoint_overlaps_multipoint(const Multi_point& a, const Multi_point& b, double tolerance);

// An empty point throws Empty_geometry in disjoint and contains; within
// (which also answers equals) is false for it.
bool multipoint_disjoint_point(const Multi_point& a, const Point& p, double tolerance);
bool multipoint_contains_point(const Multi_point& a, const Point& p, double tolerance);
bool multipoint_within_point(const Multi_point& a, const Point& p, double tolerance);

bool multipoint_equals_envelope(const Multi_point& a, const Envelope_2D& b, double tolerance);
bool multipoint_disjoint_envelope(const Multi_point& a, const Envelope_2D& b, double tolerance);
bool multipoint_contains_envelope(const Multi_point& a, const Envelope_2D& b, double tolerance);
bool multipoint_within_envelope(const Multi_point& a, const Envelope_2D& b, double tolerance);
bool multipoint_touches_envelope(const Multi_point& a, const Envelope_2D& b, double tolerance);
bool multipoint_crosses_envelope(const Multi_point& a, const Envelope_2D& b, double tolerance);

} // namespace Vexa_runtimecore::Geometry
