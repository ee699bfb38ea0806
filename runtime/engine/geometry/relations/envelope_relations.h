#pragma once

#include "geometry/base/Envelope_2D.h"
#include "geometry/base/Point_2D.h"

#include <memory>

namespace Vexa_runtimecore::Geometry {

class Polygon;
class Polyline;

// What an envelope stands for at a tolerance t: its centre when both sides
// are within t, its diagonal when one is, else the rectangle.
enum class Envelope_shape { point_like, line_like, area_like };
Envelope_shape classify_envelope(const Envelope_2D& envelope, double tolerance);

// Normalised and grown by t on every side (an empty one stays empty).
Envelope_2D normalized_inflated_envelope(const Envelope_2D& envelope, double tolerance);
// The same, inline for the common case of a normalised envelope and t >= 0:
// a relation between two small geometries that their envelopes decide spends
// most of its time here and in the two tests below.
// Grown by t >= 0, for an envelope known to be normalised: the common case
// alone, for callers that know it holds (such as the envelope copies on
// handles, which are normalised and finite).
inline Envelope_2D grown_normalized_envelope(const Envelope_2D& envelope, double tolerance)
{
    Envelope_2D grown;
    grown.xmin = envelope.xmin - tolerance;
    grown.ymin = envelope.ymin - tolerance;
    grown.xmax = envelope.xmax + tolerance;
    grown.ymax = envelope.ymax + tolerance;
    return grown;
}
inline Envelope_2D inflated_envelope(const Envelope_2D& envelope, double tolerance)
{
    if (!(envelope.xmin <= envelope.xmax && envelope.ymin <= envelope.ymax && tolerance >= 0.0))
        return normalized_inflated_envelope(envelope, tolerance);
    return grown_normalized_envelope(envelope, tolerance);
}
// The interior band: shrunk by t on every side, empty once a side crosses.
Envelope_2D shrunk_envelope(const Envelope_2D& envelope, double tolerance);
// From (xmin, ymin) to (xmax, ymax), and the rectangle as one clockwise ring.
std::unique_ptr<Polyline> diagonal_polyline(const Envelope_2D& envelope);
std::unique_ptr<Polygon> envelope_polygon(const Envelope_2D& envelope);

// The envelope-level relations. Every comparison is closed and any NaN
// answers false, so an empty envelope is never contained.
// The two tests below on an envelope already grown by t: a grown contains
// b, and a is apart from b grown.
inline bool grown_envelope_contains(const Envelope_2D& grown_a, const Envelope_2D& b)
{
    return grown_a.xmin <= b.xmin && grown_a.xmax >= b.xmax && grown_a.ymin <= b.ymin && grown_a.ymax >= b.ymax;
}
inline bool envelope_apart_from_grown(const Envelope_2D& a, const Envelope_2D& grown_b)
{
    const Envelope_2D& g = grown_b;
    const bool x_overlap = g.xmin >= a.xmin ? g.xmin <= a.xmax : g.xmax >= a.xmin;
    const bool y_overlap = g.ymin >= a.ymin ? g.ymin <= a.ymax : g.ymax >= a.ymin;
    return !x_overlap || !y_overlap;
}
inline bool envelope_inflated_contains(const Envelope_2D& a, const Envelope_2D& b, double tolerance)
{
    return grown_envelope_contains(inflated_envelope(a, tolerance), b);
}
bool envelope_equals_envelope(const Envelope_2D& a, const Envelope_2D& b, double tolerance);
inline bool envelope_disjoint_envelope(const Envelope_2D& a, const Envelope_2D& b, double tolerance)
{
    return envelope_apart_from_grown(a, inflated_envelope(b, tolerance));
}
// Some corner of a lies outside b grown by t.
bool envelope_not_inside_inflated(const Envelope_2D& a, const Envelope_2D& b, double tolerance);

bool point_disjoint_envelope(const Point_2D& p, const Envelope_2D& e, double tolerance);
bool point_within_envelope(const Point_2D& p, const Envelope_2D& e, double tolerance);
bool point_touches_envelope(const Point_2D& p, const Envelope_2D& e, double tolerance);

bool envelope_contains_envelope(const Envelope_2D& a, const Envelope_2D& b, double tolerance);
bool envelope_touches_envelope(const Envelope_2D& a, const Envelope_2D& b, double tolerance);
bool envelope_crosses_envelope(const Envelope_2D& a, const Envelope_2D& b, double tolerance);
bool envelope_overlaps_envelope(const Envelope_2D& a, const Envelope_2D& b, double tolerance);

// Strictly inside the interior band of e along its long side (for a
// line-like e) or in both directions (area-like).
bool point_in_interior_band(const Point_2D& p, const Envelope_2D& e, double tolerance);

} // namespace Vexa_runtimecore::Geometry
