/*
 * Answers how a polygon or polyline relates to an envelope by trying cheap tests, such as the
 * raster and the extents, before the exact relation. The envelope's shape at the tolerance picks
 * its centre, its diagonal or its rectangle, and that geometry goes to the point, polyline or
 * polygon relations. A polyline against an area-like envelope builds no rectangle: where the shape
 * alone does not decide, its segments are walked against the envelope shrunk by the tolerance, for
 * the interior, and grown by it, for contact. No state is kept between calls.
 */
#include "geometry/relations/multipath_envelope_relations.h"

#include "geometry/accelerators/quick_raster_relation.h"
#include "geometry/errors/geometry_errors.h"
#include "geometry/model/Envelope.h"
#include "geometry/multi_vertex/Multi_path_impl.h"
#include "geometry/multi_vertex/Multi_path_impl_Segment_iterator_impl.h"
#include "geometry/multi_vertex/Polygon.h"
#include "geometry/multi_vertex/Polyline.h"
#include "geometry/operators/point_in_polygon/point_in_polygon.h"
#include "geometry/relations/Relation.h"
#include "geometry/relations/envelope_relations.h"
#include "geometry/relations/multipath_segments.h"
#include "geometry/relations/multipoint_relations.h"
#include "geometry/relations/polygon_relations.h"
#include "geometry/relations/polyline_relations.h"
#include "geometry/segments/Segment.h"

namespace Vexa_runtimecore::Geometry {

namespace {

// The raster's answer for a against b (b has no raster of its own, so only
// a's can tell).
int raster_containment_of_envelope(const Multi_path& a, const Envelope_2D& b, double tolerance)
{
    return test_containment_by_raster(a, Envelope(b), tolerance);
}

bool multipath_meets_beyond(Envelope_2D a, const Envelope_2D& b, double tolerance)
{
    if (!a.intersect(b))
        return false;
    return a.get_height() > tolerance || a.get_width() > tolerance;
}

// The segments of a, in order, as (start, end) pairs; visit returns true to
// stop the walk.
template <typename Visit>
void for_each_segment(const Multi_path& a, Visit visit)
{
    const Multi_path_impl& impl = multipath_impl(a);
    for (int path = 0, paths = impl.get_path_count(); path < paths; ++path) {
        const int start = impl.get_path_start(path);
        // The bound is the segment count, not the vertex count, so the last vertex of an open
        // path, which starts no segment, is left out. A true from visit leaves both loops.
        for (int v = start, end = start + impl.get_path_segment_count(path); v < end; ++v)
            if (visit(segment_line(impl, v)))
                return;
    }
}

Envelope_2D envelope_2D_of(const Line& line)
{
    Envelope_2D box;
    line.query_envelope_2D(box);
    return box;
}

// Whether the part of the segment inside the interior band reaches more
// than t across. The segment's own envelope would say so for a segment that
// only passes a corner of the band.
bool enters_band(const Line& line, const Envelope_2D& band, double tolerance)
{
    if (band.is_empty())
        return false;
    Point_2D from = line.get_start_xy();
    Point_2D to = line.get_end_xy();
    // clip_line moves both ends onto the band, so the piece measured below is the clipped one.
    // With a band of 0 to 10 each way, a segment from (-5, 5) to (5, 5) becomes (0, 5) to (5, 5),
    // 5 wide.
    if (band.clip_line(from, to) == 0)
        return false;
    Envelope_2D piece(from.x, from.y, to.x, to.y);
    return piece.get_height() > tolerance || piece.get_width() > tolerance;
}

} // namespace

// Quick proofs of contact or separation run first, and the segments are walked only when none of
// them has decided.
bool polygon_disjoint_envelope(const Polygon& a, const Envelope_2D& b, double tolerance)
{
    const int q = raster_containment_of_envelope(a, b, tolerance);
    if (q == Relation::disjoint)
        return true;
    if (q == Relation::contains || q == Relation::within)
        return false;
    const Envelope_2D grown = inflated_envelope(b, tolerance);
    if (envelope_inflated_contains(b, envelope_2D_of(a), tolerance))
        return false;
    // A box wholly inside the polygon meets none of its segments, so the final walk alone would
    // call the pair disjoint. A corner inside (1) or on the boundary (-1) rules that out.
    const Point_2D corners[] = { { b.xmin, b.ymin }, { b.xmin, b.ymax }, { b.xmax, b.ymax }, { b.xmax, b.ymin } };
    for (const Point_2D& corner : corners)
        if (is_point_in_polygon(a, corner, tolerance) != 0)
            return false;
    // A vertex in the grown box proves contact without clipping a segment.
    for (int i = 0, n = a.get_point_count(); i < n; ++i)
        if (grown.contains(a.get_xy(i)))
            return false;
    // What is left is a boundary that may pass through the box with no vertex in it and no corner
    // of the box inside the polygon, such as a thin strip laid across it.
    return !multipath_intersects_envelope(a, b, tolerance);
}

// The extents settle this without reading a segment: a box is convex and square to the axes, so it
// holds the polygon exactly when it holds the polygon's extent.
bool polygon_within_envelope(const Polygon& a, const Envelope_2D& b, double tolerance)
{
    return envelope_inflated_contains(b, envelope_2D_of(a), tolerance);
}

bool polygon_contains_envelope(const Polygon& a, const Envelope_2D& b, double tolerance)
{
    // A polygon cannot hold a box that sticks out of its own extent, so most of the work is
    // skipped for such pairs.
    if (!envelope_inflated_contains(envelope_2D_of(a), b, tolerance))
        return false;
    const int q = raster_containment_of_envelope(a, b, tolerance);
    if (q == Relation::contains)
        return true;
    if (q == Relation::within || q == Relation::disjoint)
        return false;
    switch (classify_envelope(b, tolerance)) {
    case Envelope_shape::point_like:
        // Only 1, strictly inside, counts. A centre on the boundary gives -1, which
        // polygon_touches_envelope accepts instead.
        return is_point_in_polygon(a, b.get_center(), tolerance) == 1;
    case Envelope_shape::area_like:
        return polygon_contains_polygon(a, *envelope_polygon(b), tolerance, nullptr);
    case Envelope_shape::line_like:
        return polygon_contains_polyline(a, *diagonal_polyline(b), tolerance, nullptr);
    }
    return false;
}

bool polygon_touches_envelope(const Polygon& a, const Envelope_2D& b, double tolerance, Progress_tracker* progress)
{
    const int q = raster_containment_of_envelope(a, b, tolerance);
    // Touching needs boundaries that meet and interiors that do not, so each definite answer of
    // the raster excludes it. An undecided one goes on to the exact relation.
    if (q == Relation::contains || q == Relation::within || q == Relation::disjoint)
        return false;
    // A polygon inside the box shares its interior with it, which is more than a touch.
    if (envelope_inflated_contains(b, envelope_2D_of(a), tolerance))
        return false;
    switch (classify_envelope(b, tolerance)) {
    case Envelope_shape::point_like:
        return is_point_in_polygon(a, b.get_center(), tolerance) == -1;
    case Envelope_shape::area_like:
        return polygon_touches_polygon(a, *envelope_polygon(b), tolerance, progress);
    case Envelope_shape::line_like:
        return polygon_touches_polyline(a, *diagonal_polyline(b), tolerance, progress);
    }
    return false;
}

bool polygon_overlaps_envelope(const Polygon& a, const Envelope_2D& b, double tolerance, Progress_tracker* progress)
{
    const int q = raster_containment_of_envelope(a, b, tolerance);
    if (q == Relation::contains || q == Relation::within || q == Relation::disjoint)
        return false;
    // Overlap asks for two geometries of the same dimension, each with a part outside the other. A
    // polygon inside the box has no such part, and a box thinned to a line or point is no area.
    if (envelope_inflated_contains(b, envelope_2D_of(a), tolerance)
        || classify_envelope(b, tolerance) != Envelope_shape::area_like)
        return false;
    return polygon_overlaps_polygon(a, *envelope_polygon(b), tolerance, progress);
}

bool polygon_crosses_envelope(const Polygon& a, const Envelope_2D& b, double tolerance, Progress_tracker* progress)
{
    // An area can be crossed by a line but not by another area or a point, so just the line-like
    // shape goes on, as its diagonal.
    if (envelope_inflated_contains(b, envelope_2D_of(a), tolerance)
        || classify_envelope(b, tolerance) != Envelope_shape::line_like)
        return false;
    return polygon_crosses_polyline(a, *diagonal_polyline(b), tolerance, progress);
}

bool polygon_equals_envelope(const Polygon& a, const Envelope_2D& b, double tolerance)
{
    if (!envelope_equals_envelope(envelope_2D_of(a), b, tolerance))
        return false;
    const auto rectangle = envelope_polygon(b);
    // Equal extents are not enough, so the outlines must cover each other both ways. A 10 by 10
    // square with a hole covers the rectangle's outline, but the hole's ring is not covered in
    // return, and the answer is false.
    return linear_covered_by(a, *rectangle, tolerance, true) && linear_covered_by(*rectangle, a, tolerance, true);
}

bool polyline_disjoint_envelope(const Multi_path& a, const Envelope_2D& b, double tolerance)
{
    if (envelope_inflated_contains(b, envelope_2D_of(a), tolerance))
        return false;
    // No corner test is needed here as it is for polygons: a line has no inside in which the box
    // could lie unmet.
    return !multipath_intersects_envelope(a, b, tolerance);
}

bool polyline_equals_envelope(const Multi_path& a, const Envelope_2D& b, double tolerance)
{
    if (classify_envelope(b, tolerance) == Envelope_shape::area_like)
        return false;
    return envelope_equals_envelope(envelope_2D_of(a), b, tolerance);
}

bool polyline_within_envelope(const Multi_path& a, const Envelope_2D& b, double tolerance)
{
    if (!envelope_inflated_contains(b, envelope_2D_of(a), tolerance))
        return false;
    switch (classify_envelope(b, tolerance)) {
    case Envelope_shape::point_like:
        return false;
    case Envelope_shape::line_like:
        return true;
    case Envelope_shape::area_like:
        break;
    }
    // A line that only runs along the sides lies on the boundary and is not within, so one segment
    // must reach the shrunk box.
    const Envelope_2D band = shrunk_envelope(b, tolerance);
    bool reaches = false;
    for_each_segment(a, [&](const Line& line) {
        const Envelope_2D box = envelope_2D_of(line);
        // This lets a segment shorter than the tolerance count when it lies clear inside: at
        // tolerance 0.1, one from (5, 5) to (5.05, 5) in a box of 0 to 10 is too short for the
        // size test but is still in the interior.
        const bool strictly_in
            = band.xmin < box.xmin && box.xmax < band.xmax && band.ymin < box.ymin && box.ymax < band.ymax;
        reaches = strictly_in || multipath_meets_beyond(box, band, tolerance);
        return reaches;
    });
    return reaches;
}

bool polyline_contains_envelope(const Multi_path& a, const Envelope_2D& b, double tolerance)
{
    if (!envelope_inflated_contains(envelope_2D_of(a), b, tolerance))
        return false;
    switch (classify_envelope(b, tolerance)) {
    case Envelope_shape::area_like:
        return false;
    case Envelope_shape::point_like: {
        const Point_2D c = b.get_center();
        // A point on an end of the line belongs to its boundary, so it is touched and not
        // contained.
        return point_on_multipath(a, c, tolerance) && !polyline_touches_point(a, c, tolerance);
    }
    case Envelope_shape::line_like:
        break;
    }
    return linear_covered_by(*diagonal_polyline(b), a, tolerance, false);
}

bool polyline_touches_envelope(const Multi_path& a, const Envelope_2D& b, double tolerance)
{
    switch (classify_envelope(b, tolerance)) {
    case Envelope_shape::point_like:
        return polyline_touches_point(a, b.get_center(), tolerance);
    case Envelope_shape::line_like: {
        const auto diagonal = diagonal_polyline(b);
        if (test_containment_by_raster(a, *diagonal, tolerance) == Relation::disjoint)
            return false;
        return polyline_touches_polyline(a, *diagonal, tolerance);
    }
    case Envelope_shape::area_like:
        break;
    }
    const Envelope_2D band = shrunk_envelope(b, tolerance);
    const Envelope_2D grown = inflated_envelope(b, tolerance);
    bool enters = false;
    bool meets = false;
    for_each_segment(a, [&](const Line& line) {
        // Plain assignment is enough, since the walk stops at the first true and the value then
        // stays. A single entry into the interior overrules contacts seen before it.
        enters = enters_band(line, band, tolerance);
        meets = meets || envelope_2D_of(line).intersects(grown);
        return enters;
    });
    return !enters && meets;
}

bool polyline_crosses_envelope(const Multi_path& a, const Envelope_2D& b, double tolerance)
{
    if (envelope_inflated_contains(b, envelope_2D_of(a), tolerance))
        return false;
    switch (classify_envelope(b, tolerance)) {
    case Envelope_shape::point_like:
        return false;
    case Envelope_shape::line_like: {
        const auto diagonal = diagonal_polyline(b);
        if (test_containment_by_raster(a, *diagonal, tolerance) == Relation::disjoint)
            return false;
        return polyline_crosses_polyline(a, *diagonal, tolerance);
    }
    case Envelope_shape::area_like:
        break;
    }
    const Envelope_2D band = shrunk_envelope(b, tolerance);
    const Envelope_2D grown = inflated_envelope(b, tolerance);
    bool outside = false;
    bool inside = false;
    for_each_segment(a, [&](const Line& line) {
        // Both flags build up over the walk, as different segments may supply them. One can supply
        // both: from (-5, 5) to (5, 5) against a box of 0 to 10 it starts outside and ends well
        // inside.
        outside = outside || !grown.contains(envelope_2D_of(line));
        inside = inside || enters_band(line, band, tolerance);
        return outside && inside;
    });
    return outside && inside;
}

bool polyline_overlaps_envelope(const Multi_path& a, const Envelope_2D& b, double tolerance)
{
    // A box inside the line's extent says nothing: the line may still run
    // along part of it and leave it. A line inside the box lies on it.
    if (envelope_inflated_contains(b, envelope_2D_of(a), tolerance))
        return false;
    // Two lines can overlap but a line and an area cannot, so other shapes are refused.
    if (classify_envelope(b, tolerance) != Envelope_shape::line_like)
        return false;
    return polyline_overlaps_polyline(a, *diagonal_polyline(b), tolerance);
}

bool multipath_intersects_envelope(const Multi_path& a, const Envelope_2D& e, double tolerance)
{
    const Multi_path_impl& impl = multipath_impl(a);
    // One curve anywhere sends the whole multipath this way, because the walk further down reads
    // straight segments only. A straight segment that meets a side before a curve is reached still
    // returns true without the throw.
    if (impl.get_curve_count() > 0) {
        const Line sides[] = { Line(e.xmin, e.ymin, e.xmin, e.ymax), Line(e.xmin, e.ymax, e.xmax, e.ymax),
            Line(e.xmax, e.ymax, e.xmax, e.ymin), Line(e.xmax, e.ymin, e.xmin, e.ymin) };
        const auto segments = impl.query_segment_iterator();
        while (segments->next_path()) {
            while (const Segment* segment = segments->next_segment()) {
                if (!segment->is_line())
                    throw_internal_error();
                for (const Line& side : sides)
                    if (Line::intersect(*segment, side, nullptr, nullptr, nullptr, tolerance) > 0)
                        return true;
            }
        }
        return false;
    }
    const Envelope_2D grown = inflated_envelope(e, tolerance);
    bool met = false;
    for_each_segment(a, [&](const Line& line) {
        Point_2D from = line.get_start_xy();
        Point_2D to = line.get_end_xy();
        // The ends are scratch copies and just the return code is read. The reach is taken along
        // each axis: at tolerance 0.1 a point 0.09 off a corner both ways counts, though it is
        // about 0.127 away.
        met = grown.clip_line(from, to) != 0;
        return met;
    });
    return met;
}

} // namespace Vexa_runtimecore::Geometry
