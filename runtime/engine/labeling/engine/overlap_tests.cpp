/*
 * Decides whether label footprints hit other labels, boxes, disks or the edge of the view. Cheap
 * envelope comparisons come first and exact quad tests, built on the sign of a cross product,
 * follow. When a wrap width is given and the direct comparison finds nothing near, one side is
 * shifted by a period and tested again, provided exactly one of the two sticks out over the left
 * edge.
 */
#include "labeling/engine/overlap_tests.h"

#include "labeling/classes/Extent.h"

#include <cmath>

namespace Vexa_runtimecore::Labeling {

namespace {

// Positive when r lies left of the line from p to q, with y pointing up, and 0 when it is on the
// line: p (0,0), q (1,0), r (0,1) gives 1.
double cross(Geometry::Point_2D p, Geometry::Point_2D q, Geometry::Point_2D r)
{
    return (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x);
}

bool strictly_left(Geometry::Point_2D p, Geometry::Point_2D q, Geometry::Point_2D r)
{
    return cross(p, q, r) > 0;
}

// An edge of `a` with every corner of `b` on or right of it.
bool has_separating_edge(const Label_quad& a, const Label_quad& b)
{
    static constexpr int from[4] = { 3, 0, 1, 2 };
    for (int e = 0; e < 4; ++e) {
        const Geometry::Point_2D p = a.corners[from[e]];
        const Geometry::Point_2D q = a.corners[(from[e] + 1) % 4];
        bool any_left = false;
        for (const Geometry::Point_2D& r : b.corners)
            any_left = any_left || strictly_left(p, q, r);
        if (!any_left)
            return true;
    }
    return false;
}

// Inclusive: touching envelopes meet; empty (NaN) ones meet nothing.
bool envelopes_meet(const Geometry::Envelope_2D& a, const Geometry::Envelope_2D& b)
{
    return a.xmin <= b.xmax && b.xmin <= a.xmax && a.ymin <= b.ymax && b.ymin <= a.ymax;
}

Label_quad shifted(const Label_quad& quad, double dx)
{
    Label_quad result = quad;
    for (Geometry::Point_2D& corner : result.corners)
        corner.x += dx;
    return result;
}

// The corners run counterclockwise with y up, the order quads_overlap depends on.
Label_quad box_quad(const Geometry::Envelope_2D& box)
{
    return Label_quad { { { box.xmin, box.ymin }, { box.xmax, box.ymin }, { box.xmax, box.ymax },
        { box.xmin, box.ymax } } };
}

bool any_quads_overlap(const Label_footprint& a, double a_shift, const Label_footprint& b)
{
    for (const Label_quad& qa : a.quads) {
        const Label_quad moved = shifted(qa, a_shift);
        for (const Label_quad& qb : b.quads) {
            if (quads_overlap(moved, qb))
                return true;
        }
    }
    return false;
}

// Projects p on the segment and clamps to its ends. For p (5,3), a (0,0), b (4,0), t is 20/16,
// clamped to 1, and the result is 1 + 9 = 10. A segment of length 0 keeps t at 0, which measures
// to a without dividing by 0.
double squared_distance_to_segment(Geometry::Point_2D p, Geometry::Point_2D a, Geometry::Point_2D b)
{
    const Geometry::Point_2D d = b - a;
    const double length2 = d.x * d.x + d.y * d.y;
    double t = 0;
    if (length2 > 0) {
        t = ((p.x - a.x) * d.x + (p.y - a.y) * d.y) / length2;
        t = t < 0 ? 0 : (t > 1 ? 1 : t);
    }
    const double x = a.x + t * d.x - p.x;
    const double y = a.y + t * d.y - p.y;
    return x * x + y * y;
}

bool near_point_once(const Label_footprint& footprint, Geometry::Point_2D point, double radius)
{
    // Containment has to be tested by itself: a point deep inside a large quad can be farther than
    // the radius from all four edges.
    for (const Label_quad& quad : footprint.quads) {
        if (quad_contains(quad, point))
            return true;
    }
    const double r2 = radius * radius;
    static constexpr int from[4] = { 3, 0, 1, 2 };
    for (const Label_quad& quad : footprint.quads) {
        for (int e = 0; e < 4; ++e) {
            const Geometry::Point_2D a = quad.corners[from[e]];
            const Geometry::Point_2D b = quad.corners[(from[e] + 1) % 4];
            if (squared_distance_to_segment(point, a, b) < r2)
                return true;
        }
    }
    return false;
}

} // namespace

bool quads_overlap(const Label_quad& a, const Label_quad& b)
{
    return !has_separating_edge(a, b) && !has_separating_edge(b, a);
}

bool quad_contains(const Label_quad& quad, Geometry::Point_2D point)
{
    const Geometry::Point_2D* c = quad.corners;
    // The diagonal from corner 0 to corner 2 halves the quad. A point left of it can only be in
    // the half with corner 3, so two edges settle the matter; other points, those on the diagonal
    // included, are tested against the two edges at corner 1.
    if (strictly_left(c[0], c[2], point))
        return strictly_left(c[2], c[3], point) && strictly_left(c[3], c[0], point);
    return strictly_left(c[0], c[1], point) && strictly_left(c[1], c[2], point);
}

bool overlaps(const Label_footprint& a, const Label_footprint& b, double wrap_width)
{
    if (envelopes_meet(a.envelope, b.envelope)) {
        // Quads whose envelopes do not meet cannot overlap: the envelopes
        // spare the separating-axis test between the many glyph quads of
        // two labels along lines. A footprint of one quad has its envelope.
        const bool many_a = a.quads.size() > 1;
        const bool many_b = b.quads.size() > 1;
        for (const Label_quad& qa : a.quads) {
            const Geometry::Envelope_2D ea = many_a ? quad_envelope(qa) : a.envelope;
            if (many_a && !envelopes_meet(ea, b.envelope))
                continue;
            const bool a_aligned = is_axis_aligned(qa);
            for (const Label_quad& qb : b.quads) {
                if (many_b && !envelopes_meet(ea, quad_envelope(qb)))
                    continue;
                // For two aligned quads the envelope checks above already are the exact test, and
                // being inclusive they let touching boxes overlap. Other pairs go through
                // quads_overlap, where touching does not count.
                if ((a_aligned && is_axis_aligned(qb)) || quads_overlap(qa, qb))
                    return true;
            }
        }
        return false;
    }
    // Written as a negation so that a NaN width also means no wrapping.
    if (!(wrap_width > 0))
        return false;
    const double edge = -wrap_width / 2;
    const bool a_out = a.envelope.xmin < edge;
    const bool b_out = b.envelope.xmin < edge;
    // With both or neither over the edge, a shift would apply to both alike and change nothing.
    if (a_out == b_out)
        return false;
    const double w = wrap_width;
    const bool y_meet = a.envelope.ymin < b.envelope.ymax && b.envelope.ymin < a.envelope.ymax;
    // With a width of 1000 the edge is -500. If a spans -510 to -490 and b spans 485 to 495, a
    // moves to 490 to 510 and the two meet in x. These comparisons are strict, unlike
    // envelopes_meet.
    if (a_out) {
        if (b.envelope.xmax > a.envelope.xmin + w && b.envelope.xmin < a.envelope.xmax + w && y_meet)
            return any_quads_overlap(a, w, b);
        return false;
    }
    if (a.envelope.xmin < b.envelope.xmax + w && a.envelope.xmax > b.envelope.xmin + w && y_meet)
        return any_quads_overlap(b, w, a);
    return false;
}

bool overlaps_envelope(const Label_footprint& footprint, const Geometry::Envelope_2D& box, double wrap_width)
{
    if (envelopes_meet(footprint.envelope, box)) {
        const Label_quad quad = box_quad(box);
        for (const Label_quad& q : footprint.quads) {
            if (quads_overlap(quad, q))
                return true;
        }
        return false;
    }
    if (!(wrap_width > 0))
        return false;
    const double edge = -wrap_width / 2;
    const bool box_out = box.xmin < edge;
    if (box_out == (footprint.envelope.xmin < edge))
        return false;
    Geometry::Envelope_2D moved = box;
    // The box moves instead of the footprint: right when the box is over the edge, left when the
    // footprint is.
    const double dx = box_out ? wrap_width : -wrap_width;
    moved.xmin += dx;
    moved.xmax += dx;
    // A width of 0 ends the recursion after this one shifted test.
    return overlaps_envelope(footprint, moved, 0);
}

bool near_point(const Label_footprint& footprint, Geometry::Point_2D point, double radius, double wrap_width)
{
    if (near_point_once(footprint, point, radius))
        return true;
    if (!(wrap_width > 0))
        return false;
    const double edge = -wrap_width / 2;
    // The whole disk counts here, so a point right of the edge is out when its radius reaches over
    // it.
    const bool point_out = point.x - radius < edge;
    if (point_out == (footprint.envelope.xmin < edge))
        return false;
    point.x += point_out ? wrap_width : -wrap_width;
    return near_point_once(footprint, point, radius);
}

bool inside_view(const Label_footprint& footprint, const Extent& view)
{
    if (footprint.envelope.is_empty())
        return false;
    const Geometry::Envelope_2D& e = footprint.envelope;
    return view.contains_corners(Geometry::Point_2D(e.xmin, e.ymin), Geometry::Point_2D(e.xmax, e.ymax));
}

} // namespace Vexa_runtimecore::Labeling
