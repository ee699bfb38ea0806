/*
 * Answers whether a given relation holds between two geometries by passing them to the routine for
 * their types. Each evaluator switches on the relation code, and a code that has no case for the
 * pair gives false. The evaluators that pair only points and envelopes work out their own
 * tolerance from the spatial reference, while the others receive it from the caller. For several
 * pairs a raster comparison goes first and can settle the answer before an exact test runs. No
 * state is kept between calls.
 */
#include "geometry/relations/predicate_evaluators.h"

#include "geometry/accelerators/quick_raster_relation.h"
#include "geometry/errors/geometry_errors.h"
#include "geometry/model/Envelope.h"
#include "geometry/model/Point.h"
#include "geometry/multi_vertex/Multi_path.h"
#include "geometry/multi_vertex/Multi_point.h"
#include "geometry/multi_vertex/Polygon.h"
#include "geometry/operators/point_in_polygon/point_in_polygon.h"
#include "geometry/relations/Relation.h"
#include "geometry/relations/envelope_relations.h"
#include "geometry/relations/multipath_envelope_relations.h"
#include "geometry/relations/multipoint_relations.h"
#include "geometry/relations/polygon_relations.h"
#include "geometry/relations/polyline_relations.h"
#include "geometry/topology/calculate_tolerance.h"

namespace Vexa_runtimecore::Geometry {

namespace {

// Derives the tolerance from the extent of both geometries together, so swapping a and b does not
// change it. Callers turn away empty geometries first, so both envelopes hold real coordinates.
double own_tolerance(const std::shared_ptr<Spatial_reference>& sr, const Geometry& a, const Geometry& b)
{
    Envelope_2D extent = envelope_2D_of(a);
    extent.merge(envelope_2D_of(b));
    return calculate_tolerance(sr, extent, false);
}

// Gives a relation code when the rasters settle the case. Callers compare it only with the codes
// they can use and treat any other value as undecided.
int quick_predicate(const Geometry& a, const Geometry& b, double tolerance)
{
    return test_containment_by_raster(a, b, tolerance);
}

// Each of these three answers rules out both touching and overlapping for two polygons. Any other
// value, equals included, leaves the decision to the exact routine.
bool decided_by_raster(int q)
{
    return q == Relation::contains || q == Relation::within || q == Relation::disjoint;
}

// Refuses an empty point with an exception before its coordinates are read.
const Point_2D& predicate_checked_xy(const Point& p)
{
    if (p.is_empty())
        throw_empty_geometry();
    return p.get_xy();
}

} // namespace

// Compares two envelopes by their coordinates alone, with no raster and no segment scan.
bool evaluate_envelope_envelope(
    const Envelope& a, const Envelope& b, const std::shared_ptr<Spatial_reference>& sr, int relation)
{
    // With an empty operand only disjoint holds, so two empty envelopes are not equal. The check
    // must precede own_tolerance, which merges the extents.
    if (a.is_empty() || b.is_empty())
        return relation == Relation::disjoint;
    const double t = own_tolerance(sr, a, b);
    const Envelope_2D ea = envelope_2D_of(a);
    const Envelope_2D eb = envelope_2D_of(b);
    switch (relation) {
    case Relation::contains:
        return envelope_contains_envelope(ea, eb, t);
    case Relation::within:
        return envelope_contains_envelope(eb, ea, t);
    case Relation::equals:
        return envelope_equals_envelope(ea, eb, t);
    case Relation::disjoint:
        return envelope_disjoint_envelope(ea, eb, t);
    case Relation::touches:
        return envelope_touches_envelope(ea, eb, t);
    case Relation::crosses:
        return envelope_crosses_envelope(ea, eb, t);
    case Relation::overlaps:
        return envelope_overlaps_envelope(ea, eb, t);
    default:
        return false;
    }
}

// The point is always the first operand, so within asks whether the point lies in the envelope and
// contains asks the reverse. Crosses and overlaps are false.
bool evaluate_point_envelope(
    const Point& a, const Envelope& b, const std::shared_ptr<Spatial_reference>& sr, int relation)
{
    if (a.is_empty() || b.is_empty())
        return relation == Relation::disjoint;
    const double t = own_tolerance(sr, a, b);
    const Point_2D& p = a.get_xy();
    const Envelope_2D eb = envelope_2D_of(b);
    switch (relation) {
    // A point can contain or equal an envelope only if the envelope has itself shrunk to that
    // point within the tolerance, so both relations use the same comparison.
    case Relation::contains:
    case Relation::equals:
        return envelope_equals_envelope(envelope_2D_of(a), eb, t);
    case Relation::within:
        return point_within_envelope(p, eb, t);
    case Relation::disjoint:
        return point_disjoint_envelope(p, eb, t);
    case Relation::touches:
        return point_touches_envelope(p, eb, t);
    default:
        return false;
    }
}

// Two points either coincide within the tolerance or are apart. Contains, within and equals
// therefore share one answer, disjoint is its opposite, and every other relation is false.
bool evaluate_point_point(const Point& a, const Point& b, const std::shared_ptr<Spatial_reference>& sr, int relation)
{
    if (a.is_empty() || b.is_empty())
        return relation == Relation::disjoint;
    const double t = own_tolerance(sr, a, b);
    const Point_2D d = a.get_xy() - b.get_xy();
    // Squared distances avoid a square root, and the limit itself counts as near: with t = 5 an
    // offset of (3, 4) gives 25 <= 25.
    const bool near = d.x * d.x + d.y * d.y <= t * t;
    switch (relation) {
    case Relation::contains:
    case Relation::within:
    case Relation::equals:
        return near;
    case Relation::disjoint:
        return !near;
    default:
        return false;
    }
}

// Crosses has no case and is false for two polygons. Contains, within, equals and disjoint go
// straight to their routines; touches and overlaps are screened by the raster here.
bool evaluate_polygon_polygon(
    const Polygon& a, const Polygon& b, int relation, Progress_tracker* progress, double tolerance)
{
    switch (relation) {
    case Relation::contains:
        return evaluate_polygon_contains_polygon(a, b, tolerance, progress);
    // Within is contains with the operands swapped, so the two cannot disagree.
    case Relation::within:
        return evaluate_polygon_contains_polygon(b, a, tolerance, progress);
    case Relation::equals:
        return polygon_equals_polygon(a, b, tolerance);
    case Relation::disjoint:
        return evaluate_polygon_disjoint_polygon(a, b, tolerance);
    case Relation::touches:
        // The raster must stand on the left of the && so that the costly routine, which may need
        // the full topology, is skipped when the answer is already known.
        return !decided_by_raster(quick_predicate(a, b, tolerance)) && polygon_touches_polygon(a, b, tolerance, progress);
    case Relation::overlaps:
        return !decided_by_raster(quick_predicate(a, b, tolerance)) && polygon_overlaps_polygon(a, b, tolerance, progress);
    default:
        return false;
    }
}

// Within, equals and overlaps are false, since an area cannot lie in, equal or share its dimension
// with a line.
bool evaluate_polygon_polyline(
    const Polygon& a, const Multi_path& b, int relation, Progress_tracker* progress, double tolerance)
{
    // A polyline that the raster finds inside the polygon or apart from it neither touches nor
    // crosses it. As a lambda it runs only in the cases that call it, so contains and disjoint do
    // not pay for it here.
    const auto inside_or_apart = [&] {
        const int q = quick_predicate(a, b, tolerance);
        return q == Relation::disjoint || q == Relation::contains;
    };
    switch (relation) {
    case Relation::contains:
        return evaluate_polygon_contains_polyline(a, b, tolerance, progress);
    case Relation::disjoint:
        return evaluate_polygon_disjoint_polyline(a, b, tolerance);
    case Relation::touches:
        return !inside_or_apart() && polygon_touches_polyline(a, b, tolerance, progress);
    case Relation::crosses:
        return !inside_or_apart() && polygon_crosses_polyline(a, b, tolerance, progress);
    default:
        return false;
    }
}

// The unnamed tracker is not used: locating one point reports no progress.
bool evaluate_polygon_point(const Polygon& a, const Point& b, int relation, Progress_tracker*, double tolerance)
{
    switch (relation) {
    case Relation::contains:
        return polygon_contains_point(a, b, tolerance);
    case Relation::disjoint:
        // An empty point is disjoint, whereas contains and touches throw for it. The emptiness
        // test must come first, because the coordinates are read right after it. A location of 0
        // means outside.
        return b.is_empty() || is_point_in_polygon(a, b.get_xy(), tolerance) == 0;
    case Relation::touches:
        return polygon_touches_point(a, b, tolerance);
    default:
        return false;
    }
}

// Each relation has its own routine and no raster test is made here. Within, equals and overlaps
// are false for this pair.
bool evaluate_polygon_multipoint(
    const Polygon& a, const Multi_point& b, int relation, Progress_tracker*, double tolerance)
{
    switch (relation) {
    case Relation::contains:
        return polygon_contains_multipoint(a, b, tolerance);
    case Relation::disjoint:
        return polygon_disjoint_multipoint(a, b, tolerance);
    case Relation::touches:
        return polygon_touches_multipoint(a, b, tolerance);
    case Relation::crosses:
        return polygon_crosses_multipoint(a, b, tolerance);
    default:
        return false;
    }
}

// Works on the envelope's plain coordinates and settles disjointness before looking at the other
// relations.
bool evaluate_polygon_envelope(
    const Polygon& a, const Envelope& b, int relation, Progress_tracker* progress, double tolerance)
{
    const Envelope_2D eb = envelope_2D_of(b);
    // One test serves every relation: if the two are apart, disjoint is true and all else is
    // false. Past this point they are known to meet, so disjoint needs no case and the default
    // gives its correct false.
    if (polygon_disjoint_envelope(a, eb, tolerance))
        return relation == Relation::disjoint;
    switch (relation) {
    case Relation::contains:
        return polygon_contains_envelope(a, eb, tolerance);
    case Relation::within:
        return polygon_within_envelope(a, eb, tolerance);
    case Relation::equals:
        return polygon_equals_envelope(a, eb, tolerance);
    case Relation::touches:
        return polygon_touches_envelope(a, eb, tolerance, progress);
    case Relation::crosses:
        return polygon_crosses_envelope(a, eb, tolerance, progress);
    case Relation::overlaps:
        return polygon_overlaps_envelope(a, eb, tolerance, progress);
    default:
        return false;
    }
}

// All three lines of defence for a pair of polylines meet here: the raster, the segment scan and
// the coverage test, in rising order of cost.
bool evaluate_polyline_polyline(
    const Multi_path& a, const Multi_path& b, int relation, Progress_tracker*, double tolerance)
{
    // Evaluated only where a case calls it. Contains, within and equals do not, because their
    // routines make the same raster check after comparing envelopes.
    const auto apart = [&] { return quick_predicate(a, b, tolerance) == Relation::disjoint; };
    switch (relation) {
    case Relation::contains:
        return polyline_contains_polyline(a, b, tolerance);
    case Relation::within:
        return polyline_contains_polyline(b, a, tolerance);
    case Relation::equals:
        return polyline_equals_polyline(a, b, tolerance);
    case Relation::disjoint:
        // Either proof is enough: the raster finds them apart, or the scan finds no two segments
        // that meet.
        return apart() || !polyline_intersects_polyline(a, b, tolerance);
    case Relation::touches:
        return !apart() && polyline_touches_polyline(a, b, tolerance);
    case Relation::crosses:
        return !apart() && polyline_crosses_polyline(a, b, tolerance);
    case Relation::overlaps:
        return !apart() && polyline_overlaps_polyline(a, b, tolerance);
    default:
        return false;
    }
}

// Within, equals, crosses and overlaps are false for a polyline and a point.
bool evaluate_polyline_point(const Multi_path& a, const Point& b, int relation, Progress_tracker*, double tolerance)
{
    const auto apart = [&] { return quick_predicate(a, b, tolerance) == Relation::disjoint; };
    switch (relation) {
    case Relation::contains:
        return !apart() && polyline_contains_point(a, b, tolerance);
    case Relation::disjoint:
        return apart() || polyline_disjoint_point(a, b, tolerance);
    case Relation::touches:
        // The point is checked only if the raster did not already find the two apart; when it is
        // reached, an empty point throws instead of giving false.
        return !apart() && polyline_touches_point(a, predicate_checked_xy(b), tolerance);
    default:
        return false;
    }
}

// Disjoint, touches and crosses consult the raster first, while contains goes directly to its
// routine. Within, equals and overlaps have no case and give false.
bool evaluate_polyline_multipoint(
    const Multi_path& a, const Multi_point& b, int relation, Progress_tracker*, double tolerance)
{
    const auto apart = [&] { return quick_predicate(a, b, tolerance) == Relation::disjoint; };
    switch (relation) {
    case Relation::contains:
        return polyline_contains_multipoint(a, b, tolerance);
    case Relation::disjoint:
        return apart() || !polyline_intersects_multipoint(a, b, tolerance, false);
    case Relation::touches:
        return !apart() && polyline_touches_multipoint(a, b, tolerance);
    case Relation::crosses:
        return !apart() && polyline_crosses_multipoint(a, b, tolerance);
    default:
        return false;
    }
}

// Follows the same scheme as the polygon version, but none of the routines takes a progress
// tracker.
bool evaluate_polyline_envelope(
    const Multi_path& a, const Envelope& b, int relation, Progress_tracker*, double tolerance)
{
    const Envelope_2D eb = envelope_2D_of(b);
    // Must stay ahead of the switch, which has no case for disjoint: polylines that lie apart from
    // the envelope would otherwise get false for it.
    if (polyline_disjoint_envelope(a, eb, tolerance))
        return relation == Relation::disjoint;
    switch (relation) {
    case Relation::contains:
        return polyline_contains_envelope(a, eb, tolerance);
    case Relation::within:
        return polyline_within_envelope(a, eb, tolerance);
    case Relation::equals:
        return polyline_equals_envelope(a, eb, tolerance);
    case Relation::touches:
        return polyline_touches_envelope(a, eb, tolerance);
    case Relation::crosses:
        return polyline_crosses_envelope(a, eb, tolerance);
    case Relation::overlaps:
        return polyline_overlaps_envelope(a, eb, tolerance);
    default:
        return false;
    }
}

// Touches and crosses are false here. Overlaps is the relation for sets that share some points
// while each also has points of its own.
bool evaluate_multipoint_multipoint(
    const Multi_point& a, const Multi_point& b, int relation, Progress_tracker*, double tolerance)
{
    switch (relation) {
    case Relation::contains:
        return multipoint_contains_multipoint(a, b, tolerance);
    case Relation::within:
        return multipoint_contains_multipoint(b, a, tolerance);
    case Relation::equals:
        return multipoint_equals_multipoint(a, b, tolerance);
    case Relation::disjoint:
        return !multipoint_intersects_multipoint(a, b, tolerance);
    case Relation::overlaps:
        return multipoint_overlaps_multipoint(a, b, tolerance);
    default:
        return false;
    }
}

// Touches, crosses and overlaps are false for a multipoint and a point.
bool evaluate_multipoint_point(
    const Multi_point& a, const Point& b, int relation, Progress_tracker*, double tolerance)
{
    switch (relation) {
    case Relation::contains:
        return multipoint_contains_point(a, b, tolerance);
    // If every point of a lies at b, the two also describe the same place, so within and equals
    // share one test. Three points of a all within the tolerance of b satisfy both.
    case Relation::within:
    case Relation::equals:
        return multipoint_within_point(a, b, tolerance);
    case Relation::disjoint:
        return multipoint_disjoint_point(a, b, tolerance);
    default:
        return false;
    }
}

// Here disjoint has its own case, since no test runs before the switch as it does for polygons and
// polylines. Overlaps is the relation left to the default.
bool evaluate_multipoint_envelope(
    const Multi_point& a, const Envelope& b, int relation, Progress_tracker*, double tolerance)
{
    const Envelope_2D eb = envelope_2D_of(b);
    switch (relation) {
    case Relation::contains:
        return multipoint_contains_envelope(a, eb, tolerance);
    case Relation::within:
        return multipoint_within_envelope(a, eb, tolerance);
    case Relation::equals:
        return multipoint_equals_envelope(a, eb, tolerance);
    case Relation::disjoint:
        return multipoint_disjoint_envelope(a, eb, tolerance);
    case Relation::touches:
        return multipoint_touches_envelope(a, eb, tolerance);
    case Relation::crosses:
        return multipoint_crosses_envelope(a, eb, tolerance);
    default:
        return false;
    }
}

} // namespace Vexa_runtimecore::Geometry
