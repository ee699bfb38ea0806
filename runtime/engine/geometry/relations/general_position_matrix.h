#pragma once

namespace Vexa_runtimecore::Geometry {

class Polygon;

// Most pairs of small polygons meet, if at all, in general position: the
// rings of each keep clear of one another and of themselves, and the two
// boundaries meet only where they cross, away from every vertex. Such a pair
// needs no topology graph. One proper crossing fills the whole matrix (all
// four quadrants meet there, and the boundaries share single points only);
// boundaries apart leave each ring wholly inside or outside the other
// polygon, which one point of it tells, and the matrix follows from where
// the rings lie.
//
// Polygons of at most this many vertices are looked at: the checks below
// compare every pair of segments.
constexpr int general_position_vertex_limit = 32;

// The DE-9IM matrix of a and b (cells in the order II, IB, IE, BI, BB, BE,
// EI, EB, EE; -1 for empty) when the pair is in general position with room
// to spare: every distance that decides lies beyond a margin of many times
// the tolerance, where the graph's cracking and clustering could join
// nothing, and each ring runs as its depth among the rings asks (clockwise
// at even depth), the odd-even fill rule and the graph's orientation then
// making the same inside. False, and cells unspecified, for anything else:
// a pair that comes near, larger polygons, curves, the winding rule.
bool general_position_matrix(const Polygon& a, const Polygon& b, double tolerance, int cells[9]);

} // namespace Vexa_runtimecore::Geometry
