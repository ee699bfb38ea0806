/*
 * Decides how two envelopes, or a point and an envelope, relate at a tolerance t. The relation
 * tests classify an envelope as a point, a line or a rectangle and choose the rule for that
 * combination. Growing by t settles what is apart or contained, shrinking by t gives the interior
 * that a contact must reach, and two lines are compared by intersecting their diagonals. The grown
 * tests have to come first, because several later steps look at one direction only or not at the
 * distance at all. No state is kept between calls.
 */
#include "geometry/relations/envelope_relations.h"

#include "geometry/model/Envelope.h"
#include "geometry/multi_vertex/Polygon.h"
#include "geometry/multi_vertex/Polyline.h"
#include "geometry/segments/Line.h"

#include <algorithm>
#include <utility>

namespace Vexa_runtimecore::Geometry {

namespace {

Envelope_2D normalized(const Envelope_2D& e)
{
    Envelope_2D n;
    n.assign_normalized(e);
    return n;
}

bool strictly_inside(const Envelope_2D& inner, const Envelope_2D& outer)
{
    return outer.xmin < inner.xmin && inner.xmax < outer.xmax && outer.ymin < inner.ymin && inner.ymax < outer.ymax;
}

// The overlap of two rectangles reaches more than t across in one direction.
bool meets_beyond(Envelope_2D a, const Envelope_2D& b, double tolerance)
{
    if (!a.intersect(b))
        return false;
    return a.get_height() > tolerance || a.get_width() > tolerance;
}

// The long side's range of a line-like envelope, shrunk by t.
bool inside_long_side(const Point_2D& p, const Envelope_2D& e, double tolerance)
{
    // Only the long direction is tested, so a caller that cares about the distance across the line
    // must settle it first, as point_within_envelope does.
    if (e.get_height() <= tolerance)
        return e.xmin + tolerance < p.x && p.x < e.xmax - tolerance;
    return e.ymin + tolerance < p.y && p.y < e.ymax - tolerance;
}

Line diagonal_line(const Envelope_2D& e)
{
    return Line(e.xmin, e.ymin, e.xmax, e.ymax);
}

// Both arrays need room for two parameters, since collinear diagonals can share a stretch with two
// ends.
int intersect_diagonals(const Envelope_2D& a, const Envelope_2D& b, double* ta, double* tb, double tolerance)
{
    return Line::intersect_lines(diagonal_line(a), diagonal_line(b), nullptr, ta, tb, tolerance);
}

// The comparison is exact: a parameter a hair away from 0 or 1 counts as inner, not as an end.
bool is_end(double t)
{
    return t == 0.0 || t == 1.0;
}

bool is_inner(double t)
{
    return t > 0.0 && t < 1.0;
}

} // namespace

// A side of exactly t is still thin. With t = 1, a 5 by 1 envelope is line-like and a 5 by 1.5 one
// area-like.
Envelope_shape classify_envelope(const Envelope_2D& envelope, double tolerance)
{
    const bool thin_x = envelope.get_width() <= tolerance;
    const bool thin_y = envelope.get_height() <= tolerance;
    if (thin_x && thin_y)
        return Envelope_shape::point_like;
    if (thin_x || thin_y)
        return Envelope_shape::line_like;
    return Envelope_shape::area_like;
}

Envelope_2D normalized_inflated_envelope(const Envelope_2D& envelope, double tolerance)
{
    Envelope_2D e = normalized(envelope);
    e.inflate(tolerance, tolerance);
    return e;
}

Envelope_2D shrunk_envelope(const Envelope_2D& envelope, double tolerance)
{
    Envelope_2D e = normalized(envelope);
    e.inflate(-tolerance, -tolerance);
    return e;
}

std::unique_ptr<Polyline> diagonal_polyline(const Envelope_2D& envelope)
{
    auto line = std::make_unique<Polyline>();
    line->start_path(envelope.xmin, envelope.ymin);
    line->line_to(envelope.xmax, envelope.ymax);
    return line;
}

std::unique_ptr<Polygon> envelope_polygon(const Envelope_2D& envelope)
{
    auto polygon = std::make_unique<Polygon>();
    polygon->add_envelope(Envelope(envelope), false);
    return polygon;
}

bool envelope_equals_envelope(const Envelope_2D& a, const Envelope_2D& b, double tolerance)
{
    return envelope_inflated_contains(a, b, tolerance) && envelope_inflated_contains(b, a, tolerance);
}

bool envelope_not_inside_inflated(const Envelope_2D& a, const Envelope_2D& b, double tolerance)
{
    const Envelope_2D g = inflated_envelope(b, tolerance);
    const Point_2D corners[] = { { a.xmin, a.ymin }, { a.xmax, a.ymin }, { a.xmin, a.ymax }, { a.xmax, a.ymax } };
    for (const Point_2D& corner : corners)
        if (!g.contains(corner))
            return true;
    return false;
}

// The distance is taken per axis, not as a radius: with t = 1, a point 0.9 beyond a corner in both
// x and y is not disjoint.
bool point_disjoint_envelope(const Point_2D& p, const Envelope_2D& e, double tolerance)
{
    return !inflated_envelope(e, tolerance).contains(p);
}

bool point_in_interior_band(const Point_2D& p, const Envelope_2D& e, double tolerance)
{
    switch (classify_envelope(e, tolerance)) {
    case Envelope_shape::point_like:
        return false;
    case Envelope_shape::line_like:
        return inside_long_side(p, e, tolerance);
    case Envelope_shape::area_like: {
        // An area-like side of at most 2t leaves no room between the shrunk sides, so such an
        // envelope has no interior points here.
        const Envelope_2D band = shrunk_envelope(e, tolerance);
        return band.xmin < p.x && p.x < band.xmax && band.ymin < p.y && p.y < band.ymax;
    }
    }
    return false;
}

bool point_within_envelope(const Point_2D& p, const Envelope_2D& e, double tolerance)
{
    // This must precede the shape test, which accepts a point-like envelope without looking at p
    // again.
    if (point_disjoint_envelope(p, e, tolerance))
        return false;
    if (classify_envelope(e, tolerance) == Envelope_shape::point_like)
        return true;
    return point_in_interior_band(p, e, tolerance);
}

bool point_touches_envelope(const Point_2D& p, const Envelope_2D& e, double tolerance)
{
    if (classify_envelope(e, tolerance) == Envelope_shape::point_like)
        return false;
    if (point_disjoint_envelope(p, e, tolerance))
        return false;
    // What remains lies near the boundary. For a square from 0 to 10 and t = 1, (0.5, 5) touches
    // and (1.5, 5) does not; for a line only the surroundings of its two ends count.
    return !point_in_interior_band(p, e, tolerance);
}

bool envelope_contains_envelope(const Envelope_2D& a, const Envelope_2D& b, double tolerance)
{
    if (!envelope_inflated_contains(a, b, tolerance))
        return false;
    const Envelope_shape shape_a = classify_envelope(a, tolerance);
    const Envelope_shape shape_b = classify_envelope(b, tolerance);
    if (shape_a == Envelope_shape::point_like)
        return point_within_envelope(a.get_center(), b, tolerance);
    // Lying in the grown envelope is not enough for a point: on the edge of an area or at the end
    // of a line it touches and is not contained.
    if (shape_b == Envelope_shape::point_like)
        return point_within_envelope(b.get_center(), a, tolerance);
    if (shape_a == Envelope_shape::line_like || shape_b == Envelope_shape::area_like)
        return true;
    // An area holds a line when the line reaches its interior band.
    const Envelope_2D band = shrunk_envelope(a, tolerance);
    // For a square from 0 to 10 and t = 1 the band runs from 1 to 9. A line from (0, 5) to (10, 5)
    // keeps 8 of its length there and is contained; one along the bottom edge misses the band and
    // is not.
    return strictly_inside(b, band) || meets_beyond(band, b, tolerance);
}

bool envelope_touches_envelope(const Envelope_2D& a, const Envelope_2D& b, double tolerance)
{
    // Two point-like envelopes end here with false, as a point has no boundary to touch.
    if (classify_envelope(a, tolerance) == Envelope_shape::point_like)
        return point_touches_envelope(a.get_center(), b, tolerance);
    if (classify_envelope(b, tolerance) == Envelope_shape::point_like)
        return point_touches_envelope(b.get_center(), a, tolerance);
    if (envelope_disjoint_envelope(a, b, tolerance))
        return false;
    const Envelope_2D* first = &a;
    const Envelope_2D* second = &b;
    // Touching is symmetric, so putting the line first leaves one mixed case to handle below.
    if (classify_envelope(a, tolerance) == Envelope_shape::area_like
        && classify_envelope(b, tolerance) == Envelope_shape::line_like)
        std::swap(first, second);
    const Envelope_shape shape_first = classify_envelope(*first, tolerance);
    const Envelope_shape shape_second = classify_envelope(*second, tolerance);
    if (shape_first == Envelope_shape::line_like && shape_second == Envelope_shape::line_like) {
        double ta[2], tb[2];
        const int count = intersect_diagonals(*first, *second, ta, tb, tolerance);
        // An end of either line on the other is enough: (0, 0)-(10, 0) and (5, 0)-(5, 8) give
        // parameters 0.5 and 0 and touch. If both parameters are inner, the lines cross instead.
        return count == 1 && (is_end(ta[0]) || is_end(tb[0]));
    }
    if (shape_first == Envelope_shape::line_like) {
        Envelope_2D band = shrunk_envelope(*second, tolerance);
        // The pair is already known not to be disjoint, so a line that misses the band meets the
        // area at its boundary only. Otherwise band now holds the shared part, which still counts
        // as touching if it is within t both ways.
        if (!band.intersect(*first))
            return true;
        if (band.get_height() > tolerance)
            return false;
        return band.get_width() <= tolerance;
    }
    Envelope_2D common = *first;
    // The rectangles are not grown here, so a gap of up to t gives no common part and still means
    // touching.
    if (!common.intersect(*second))
        return true;
    return common.get_height() <= tolerance || common.get_width() <= tolerance;
}

bool envelope_crosses_envelope(const Envelope_2D& a, const Envelope_2D& b, double tolerance)
{
    if (envelope_inflated_contains(a, b, tolerance) || envelope_inflated_contains(b, a, tolerance))
        return false;
    const Envelope_shape shape_a = classify_envelope(a, tolerance);
    const Envelope_shape shape_b = classify_envelope(b, tolerance);
    if (shape_a == Envelope_shape::point_like || shape_b == Envelope_shape::point_like)
        return false;
    if (shape_a == Envelope_shape::area_like && shape_b == Envelope_shape::area_like)
        return false;
    if (shape_a == Envelope_shape::area_like || shape_b == Envelope_shape::area_like) {
        const Envelope_2D& area = shape_a == Envelope_shape::area_like ? a : b;
        const Envelope_2D& line = shape_a == Envelope_shape::area_like ? b : a;
        // Containment was ruled out above, so the line also has a part outside the area; a
        // crossing needs more than t of it in the interior as well.
        return meets_beyond(shrunk_envelope(area, tolerance), line, tolerance);
    }
    double ta[2], tb[2];
    const int count = intersect_diagonals(a, b, ta, tb, tolerance);
    return count == 1 && is_inner(ta[0]) && is_inner(tb[0]);
}

bool envelope_overlaps_envelope(const Envelope_2D& a, const Envelope_2D& b, double tolerance)
{
    if (envelope_inflated_contains(a, b, tolerance) || envelope_inflated_contains(b, a, tolerance))
        return false;
    const Envelope_shape shape_a = classify_envelope(a, tolerance);
    const Envelope_shape shape_b = classify_envelope(b, tolerance);
    if (shape_a == Envelope_shape::point_like || shape_b == Envelope_shape::point_like)
        return false;
    if (shape_a == Envelope_shape::line_like && shape_b == Envelope_shape::line_like) {
        double ta[2], tb[2];
        if (intersect_diagonals(a, b, ta, tb, tolerance) != 2)
            return false;
        // Neither diagonal lies wholly on the other.
        const bool a_sticks_out = ta[0] > 0.0 || ta[1] < 1.0;
        // The parameters on b are taken in either order, while those on a are read as ascending.
        // For (0, 0)-(10, 0) and (5, 0)-(15, 0), a shares 0.5 to 1 and b 0 to 0.5, so both stick
        // out and overlap.
        const bool b_sticks_out = std::min(tb[0], tb[1]) > 0.0 || std::max(tb[0], tb[1]) < 1.0;
        return a_sticks_out && b_sticks_out;
    }
    if (shape_a == Envelope_shape::area_like && shape_b == Envelope_shape::area_like) {
        Envelope_2D common = a;
        // Both directions must exceed t, unlike in meets_beyond, because a long but thin common
        // strip is a shared edge.
        return common.intersect(b) && common.get_height() > tolerance && common.get_width() > tolerance;
    }
    // A line and an area never overlap; envelope_crosses_envelope answers for that pair.
    return false;
}

} // namespace Vexa_runtimecore::Geometry
