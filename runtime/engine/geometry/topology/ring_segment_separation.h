#pragma once

#include "geometry/base/Point_2D.h"

#include <vector>

namespace Vexa_runtimecore::Geometry {

// What the scan of a closed ring's segments found: the segments apart, a
// pair too near, or neither shown within the scan's budget.
enum class Ring_scan { apart, near, undecided };

// Whether the segments of one closed ring (each vertex to the next, the
// last to the first) stand so plainly apart that the cracking sweep at the
// tolerance can meet no pair of them: every two that are not neighbours
// farther than reach apart, and every two neighbours that the sweep
// compares at their shared vertex each keeping its far end farther than
// neighbour_reach from the other's line. The sweep weighs two segments that
// share a vertex only by whether the far end of one lies on the other
// within its tolerance, so neighbour_reach need only pass that tolerance,
// where reach must pass the comparator's wider one: the short pieces of
// template arcs at their ends, nearly in line with the next segment, pass.
// Undecided when more boxes meet than a small multiple of the segment count
// or more overlap in x alone than max_visits.
Ring_scan ring_segments_clearly_apart(
    const std::vector<Point_2D>& ring, double reach, double neighbour_reach, double max_visits);

// The squared distance from p to the segment a-b (to a where a and b
// coincide).
double squared_distance_to_segment(const Point_2D& p, const Point_2D& a, const Point_2D& b);

// Whether segments p-q and r-s lie farther apart than the square root of
// reach2 (a crossing being no distance). Two segments a sweep line meets
// are compared where one of them has an end, horizontally against the
// other at that height, so segments that far apart are sorted by side at
// every comparison.
bool segments_farther_than(const Point_2D& p, const Point_2D& q, const Point_2D& r, const Point_2D& s, double reach2);

} // namespace Vexa_runtimecore::Geometry
