#pragma once

#include "geometry/base/Point_2D.h"

#include <vector>

namespace Vexa_runtimecore::Geometry {

class Edit_shape;

// One straight segment, by the indices of its two vertices in a position
// array: two segments sharing an index are neighbours on a path.
struct Segment_ends
{
    int from = -1;
    int to = -1;
};

// Whether the segments are so plainly apart that the cracking sweep can meet
// no pair of them: every two that are not neighbours lie farther than reach
// apart, and two neighbours that the sweep compares at their shared vertex
// (where it is the lowest or highest of the three, bottom up or, in the
// swapped pass, left to right) each keep their other end farther than reach
// from the other's line. False when that is not shown cheaply, which says
// nothing about the segments: a pair near each other, a vertex repeated, a
// segment of no length, a coordinate not a number, more pairs with
// overlapping boxes than a small multiple of the segment count, or more
// pairs overlapping in x alone than a few times n log n. With
// touching_ends, two segments that only share the position of an end (two
// vertices there, not one) pass like neighbours on a path: when the far end
// of each lies farther than reach from the other's line. With
// continuing_neighbours, neighbours on a path that go on through their shared
// vertex pass too, however slightly they bend there (see
// neighbours_continue): a test whose sweep, like the cracker's, flags two
// segments meeting at a vertex only when the far end of one lies within its
// tolerance of the other segment finds nothing there.
bool segments_clearly_apart(const std::vector<Point_2D>& xy, const std::vector<Segment_ends>& segments, double reach,
    bool touching_ends = false, bool continuing_neighbours = false);

// segments_clearly_apart for segments listed by the y of their lower ends,
// lowest first, which spares the sort.
bool rising_segments_clearly_apart(const std::vector<Point_2D>& xy, const std::vector<Segment_ends>& segments,
    double reach, bool touching_ends = false, bool continuing_neighbours = false);

// Whether two neighbours on a path, u to v and v to w, stay apart where the
// sweep compares them at v: each keeps its far end farther than the square
// root of reach2 from the other's line, or the path passes straight through v.
bool neighbours_apart(const Point_2D& u, const Point_2D& v, const Point_2D& w, double reach2);

// Whether the path u, v, w turns by less than a right angle at v, each of its
// two segments longer than the square root of reach2: the far end of each
// then lies at least that length from the other segment (its nearest point
// is v), so no tolerance below it sees the two touch anywhere but at v.
bool neighbours_continue(const Point_2D& u, const Point_2D& v, const Point_2D& w, double reach2);

// Whether every two of the positions lie farther than distance apart. False
// for a position repeated or not finite.
bool vertices_clearly_apart(const std::vector<Point_2D>& xy, double distance);

// Whether the simplicity test of the cracker (Segment_cracker::test_non_simple
// with coincident segments allowed) at this tolerance is sure to find the
// lines and areas of the shape simple, shown by segments_clearly_apart with
// touching ends: the state a crack leaves, with two vertices at every
// crossing it split, and a vertex it put on a straight side bending that side
// by a rounding. False says nothing; curves are always left to the test.
// Given sorted_vertices, every vertex of the shape sorted by y then x (as
// clustering leaves them), the proof reads the shape in that order and needs
// no sort of its own.
bool crack_test_ruled_out(const Edit_shape& shape, double tolerance, const std::vector<int>* sorted_vertices = nullptr);

} // namespace Vexa_runtimecore::Geometry
