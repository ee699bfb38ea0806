#pragma once

#include "geometry/base/Point_2D.h"
#include "geometry/construction/geodesic/densify_geodetic_segment.h"

namespace Vexa_runtimecore::Geometry {

class Geodesic_bufferer;
class Multi_path;

// The rings of the geodesic buffer: circles, arcs and offset points placed by
// the geodesic direct solution, and the fixes for rings that touch a pole,
// wind around one or come out inverted. Centres and lists in radians; the
// vertices written are in the geographic system's unit (divided by f, the
// radians per unit) with longitudes continuous through a whole-turn offset.

// Appends (lon, lat) in radians to the last path (starting one on an empty
// polygon), moving offset by a turn against the last vertex, or, on an empty
// polygon, by turns against reference_lon.
void append_ring_point(Multi_path& ring, double& offset, double lon, double lat, double reference_lon, double f);

// Points at the multiples of step strictly between from and to (azimuths
// clockwise from north), with extra1 and extra2 (moved by whole turns next to
// from) placed in order where they fall.
void add_geodesic_arc(const Point_2D& centre, double& offset, double a, Multi_path& ring, double e2, double f,
    double radius, double from, double to, double step, double extra1, double extra2);

// One point at radius per listed point: first_azimuth at the first, last at
// the last, the left of the direction of travel between.
void add_offset_points(int curve_type, const Geodetic_point_list& points, double& offset, Multi_path& ring, double a,
    double e2, double f, double radius, double first_azimuth, double last_azimuth);

// The polygon replaced by one closed circle at the buffer distance, its
// points at every multiple of the azimuth step; true when a pole run or a
// wrap fix changed it.
bool add_geodesic_circle(const Geodesic_bufferer& bufferer, const Point_2D& centre, Multi_path& polygon);

// A corridor of its own around one densified segment (both caps); true when
// it needed a pole run or a wrap fix.
bool build_segment_polygon(const Geodesic_bufferer& bufferer, double start_azimuth, const Geodetic_point_list& points,
    Multi_path& polygon, double end_azimuth);

// A vertex on a pole gets the pole line a quarter turn either side of it.
bool expand_pole_vertices(const Geodesic_bufferer& bufferer, double f, Multi_path& polygon);
void insert_pole_run(
    const Geodesic_bufferer& bufferer, bool north, int vertex, Multi_path& polygon, double x, double y);

// A ring winding round a pole becomes the polar cap it bounds; a ring running
// counter-clockwise becomes the hole of a frame round the whole band.
bool fix_wrapped_ring(const Geodesic_bufferer& bufferer, double f, Multi_path& polygon);
void close_ring_around_pole(const Geodesic_bufferer& bufferer, Multi_path& polygon);
void add_world_frame(const Geodesic_bufferer& bufferer, Multi_path& polygon);

} // namespace Vexa_runtimecore::Geometry
