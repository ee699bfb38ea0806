#pragma once

#include "geometry/base/Point_2D.h"

namespace Vexa_runtimecore::Geometry {

// The small rules that geodetic densification and the geodesic buffer share:
// pole tests, the whole-turn longitude offset, the quarter meridian and the
// sample fractions. Radians throughout.

// lat at ±π/2 or within ((|lat| + π/2) × 0.5 + 1) × 2^-48 of it: the rounding
// of a latitude computed near a pole.
bool is_north_pole_latitude(double lat);
bool is_south_pole_latitude(double lat);
bool is_pole_latitude(double lat);

// p1 at a pole and p2 not at that same pole.
bool starts_at_pole(const Point_2D& p1, const Point_2D& p2);
// p2 at a pole and p1 not at that same pole.
bool ends_at_pole(const Point_2D& p1, const Point_2D& p2);
// Both at the same pole.
bool is_pole_segment(const Point_2D& p1, const Point_2D& p2);
// Opposite meridians (within the tolerance), neither end at a pole.
bool passes_over_pole(const Point_2D& p1, const Point_2D& p2, double tolerance);

// Keeps offset a whole number of turns so that offset + lon runs on from
// previous (at most one turn per call); previous NaN rebases the offset on
// lon's own turn.
void wrap_longitude_offset(double& offset, double lon, double previous);

// Meridian distance from the equator to a pole: a series in the third
// flattening for the earth-like ellipsoids, a E(e²) beyond them.
double quarter_meridian(double a, double e2);

// The middle first, then outward alternately: 0.5, 0.5 - 1/(n+1),
// 0.5 + 1/(n+1), ...
void sample_fractions(int n, double* fractions);

} // namespace Vexa_runtimecore::Geometry
