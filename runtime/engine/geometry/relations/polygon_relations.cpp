#include "geometry/relations/polygon_relations.h"

#include "geometry/accelerators/Pairwise_candidate_iterator.h"
#include "geometry/accelerators/quick_raster_relation.h"
#include "geometry/base/Geometry_type.h"
#include "geometry/clipping/clip_to_envelope.h"
#include "geometry/errors/geometry_errors.h"
#include "geometry/model/Point.h"
#include "geometry/multi_vertex/Multi_path_impl.h"
#include "geometry/multi_vertex/Multi_point.h"
#include "geometry/multi_vertex/Polygon.h"
#include "geometry/operators/point_in_polygon/point_in_polygon.h"
#include "geometry/relations/Relate_matrix_builder.h"
#include "geometry/relations/Relation.h"
#include "geometry/relations/Relational_operations.h"
#include "geometry/relations/envelope_relations.h"
#include "geometry/relations/general_position_matrix.h"
#include "geometry/relations/multipath_segments.h"
#include "geometry/relations/polyline_relations.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Vexa_runtimecore::Geometry {

namespace {

int quick(const Geometry& a, const Geometry& b, double tolerance)
{
    return test_containment_by_raster(a, b, tolerance);
}

bool known_simple(const Geometry& g)
{
    double up_to = 0;
    return g.get_impl()->get_is_known_simple(0.0, up_to) >= 1;
}

const Point_2D& polygon_checked_xy(const Point& p)
{
    if (p.is_empty())
        throw_empty_geometry();
    return p.get_xy();
}

// What the candidate segment pairs of a polygon a and a multipath b show.
struct Contact_scan
{
    bool proper_crossing = false;
    bool contact = false;
    // A shared stretch longer than t along which both interiors lie on the
    // same side (simple, consistently oriented polygons only).
    bool same_side_overlap = false;
};

// Some vertex of g lies within t of the point.
bool vertex_near(const Multi_path_impl& g, const Point_2D& p, double tolerance)
{
    for (int i = 0, n = g.get_point_count(); i < n; ++i) {
        const Point_2D d = g.get_xy(i) - p;
        if (d.x * d.x + d.y * d.y <= tolerance * tolerance)
            return true;
    }
    return false;
}

// Scans until stop says so (called after every pair that met); signed
// overlaps are measured only when asked for. A crossing of two segment
// interiors is proper only where neither geometry has a vertex: where
// another ring of a touches the crossed edge (two shells meeting at a
// point), the crossing segment passes from one shell into the other
// without leaving the area.
template <typename Stop>
Contact_scan scan_contacts(const Multi_path& a, const Multi_path& b, double tolerance, bool signed_overlaps, Stop stop)
{
    const Multi_path_impl& pa = multipath_impl(a);
    const Multi_path_impl& pb = multipath_impl(b);
    Contact_scan scan;
    Pairwise_candidate_iterator pairs(pa, pb, false, tolerance);
    while (pairs.next()) {
        const Line line_a = segment_line(pa, pairs.get_red_element());
        const Line line_b = segment_line(pb, pairs.get_blue_element());
        double ta[2];
        double tb[2];
        const int count = Line::intersect_lines(line_a, line_b, nullptr, ta, tb, tolerance);
        if (count == 0)
            continue;
        bool proper = count == 1 && ta[0] > 0.0 && ta[0] < 1.0 && tb[0] > 0.0 && tb[0] < 1.0;
        if (proper) {
            Point_2D at;
            line_a.query_coord_2D(ta[0], at);
            proper = !vertex_near(pa, at, tolerance) && !vertex_near(pb, at, tolerance);
        }
        if (proper) {
            scan.proper_crossing = true;
        } else {
            scan.contact = true;
            if (count == 2 && signed_overlaps) {
                // Positive when both run the same way along the stretch.
                const double length = (ta[1] - ta[0]) * line_a.calculate_length_2D();
                const double signed_length = tb[0] <= tb[1] ? length : -length;
                if (signed_length > tolerance)
                    scan.same_side_overlap = true;
            }
        }
        if (stop(scan))
            break;
    }
    return scan;
}

// Where the paths of b lie against a when no segment of b meets a's
// boundary: each wholly inside or wholly outside, as the middle of its first
// segment shows.
struct Path_sides
{
    bool some_inside = false;
    bool some_outside = false;
};

Path_sides sides_of_paths(const Polygon& a, const Multi_path& b)
{
    const Multi_path_impl& pb = multipath_impl(b);
    Path_sides sides;
    for (int path = 0, paths = pb.get_path_count(); path < paths; ++path) {
        if (pb.get_path_segment_count(path) == 0)
            continue;
        Point_2D middle;
        segment_line(pb, pb.get_path_start(path)).query_coord_2D(0.5, middle);
        if (is_point_in_polygon(a, middle, 0.0) == 1)
            sides.some_inside = true;
        else
            sides.some_outside = true;
    }
    return sides;
}

// Where the matrix needs to look: the region within 1000 t of both
// operands, or of b alone.
Envelope_2D clip_region(const Geometry& a, const Geometry& b, double tolerance, bool both)
{
    Envelope_2D region = inflated_envelope(envelope_2D_of(b), 1000.0 * tolerance);
    if (both && !region.intersect(inflated_envelope(envelope_2D_of(a), 1000.0 * tolerance)))
        region.set_empty();
    return region;
}

// The operand as the matrix takes it: clipped to the region when it has
// more than 10 vertices and clipping is asked for, else itself. Clipping
// only reads its input.
std::shared_ptr<const Multi_path> for_matrix(const Multi_path& g, const Envelope_2D& region, bool clip)
{
    const std::shared_ptr<const Multi_path> itself(std::shared_ptr<void>(), &g);
    if (!clip || g.get_point_count() <= 10)
        return itself;
    const std::shared_ptr<Geometry> input(std::shared_ptr<void>(), const_cast<Multi_path*>(&g));
    return std::static_pointer_cast<const Multi_path>(clip_to_envelope(input, region, 0.0));
}

// The polygon-polygon or polygon-polyline matrix of a and b with a fixed
// pattern, each clipped first as asked; a clip that leaves nothing answers
// false.
bool clipped_matrix(const Polygon& a, const Multi_path& b, const char* pattern, bool clip_a, bool clip_b,
    const Envelope_2D& region, double tolerance, Progress_tracker* progress)
{
    const auto first = for_matrix(a, region, clip_a);
    const auto second = for_matrix(b, region, clip_b);
    if (first->is_empty() || second->is_empty())
        return false;
    const auto& polygon = static_cast<const Polygon&>(*first);
    if (second->get_type() == Geometry_type::Polygon)
        return Relate_matrix_builder::relate_polygon_polygon(
            polygon, static_cast<const Polygon&>(*second), pattern, progress, tolerance);
    return Relate_matrix_builder::relate_polygon_polyline(polygon, *second, pattern, progress, tolerance);
}

Point_2D first_vertex_of_path(const Multi_path_impl& g, int path)
{
    return g.get_xy(g.get_path_start(path));
}

// The pattern matched against the matrix of a pair in general position,
// which small polygons mostly are: 1 or 0, or -1 when the pair is not and
// the scans and the graph must decide.
int general_position_answer(const Polygon& a, const Polygon& b, double tolerance, const char* pattern)
{
    int cells[9];
    if (!general_position_matrix(a, b, tolerance, cells))
        return -1;
    return Relational_operations::match_pattern(cells, pattern) ? 1 : 0;
}

} // namespace

bool polygon_equals_polygon(const Polygon& a, const Polygon& b, double tolerance)
{
    if (!envelope_equals_envelope(envelope_2D_of(a), envelope_2D_of(b), tolerance))
        return false;
    const int q = quick(a, b, tolerance);
    if (q == Relation::contains || q == Relation::within || q == Relation::disjoint)
        return false;
    if (multipath_equals_vertexwise(a, b, tolerance))
        return true;
    const double vertices = std::max(a.get_point_count(), b.get_point_count());
    if (std::abs(a.calculate_length_2D() - b.calculate_length_2D()) > 4.0 * tolerance * vertices)
        return false;
    return multipath_covered_both_ways(a, b, tolerance, true);
}

bool evaluate_polygon_disjoint_polygon(const Polygon& a, const Polygon& b, double tolerance)
{
    const int q = quick_raster_relation(b, a, true, tolerance);
    if (q == Relation::disjoint)
        return true;
    if (q == Relation::contains || q == Relation::within || q == Relation::intersects)
        return false;
    if (const int known = general_position_answer(a, b, tolerance, "FF*FF****"); known != -1)
        return known == 1;
    return polygon_disjoint_scan(a, b, tolerance);
}

bool evaluate_polygon_disjoint_polyline(const Polygon& a, const Multi_path& b, double tolerance)
{
    const int q = quick_raster_relation(b, a, true, tolerance);
    if (q == Relation::disjoint)
        return true;
    if (q == Relation::contains || q == Relation::intersects)
        return false;
    return polygon_disjoint_scan(a, b, tolerance);
}

namespace {

// No boundaries meet: a path lies inside the other geometry or apart from
// it, which its first vertex tells. paths holds the first candidate pair.
bool no_path_inside_other(const Polygon& a, const Multi_path& b, Pairwise_candidate_iterator& paths, double tolerance)
{
    const Multi_path_impl& pa = multipath_impl(a);
    const Multi_path_impl& pb = multipath_impl(b);
    const bool b_is_polygon = b.get_type() == Geometry_type::Polygon;
    do {
        const Point_2D of_b = first_vertex_of_path(pb, paths.get_blue_element());
        if (inflated_envelope(paths.get_red_envelope(), tolerance).contains(of_b)
            && is_point_in_polygon(a, of_b, 0.0) != 0)
            return false;
        if (b_is_polygon) {
            const Point_2D of_a = first_vertex_of_path(pa, paths.get_red_element());
            if (inflated_envelope(paths.get_blue_envelope(), tolerance).contains(of_a)
                && is_point_in_polygon(static_cast<const Polygon&>(b), of_a, 0.0) != 0)
                return false;
        }
    } while (paths.next());
    return true;
}

} // namespace

bool polygon_disjoint_scan(const Polygon& a, const Multi_path& b, double tolerance)
{
    Pairwise_candidate_iterator paths(multipath_impl(a), multipath_impl(b), true, tolerance);
    if (!paths.next())
        return true;
    if (polyline_intersects_polyline(a, b, tolerance))
        return false;
    return no_path_inside_other(a, b, paths, tolerance);
}

bool polygon_paths_apart(const Polygon& a, const Multi_path& b, double tolerance)
{
    Pairwise_candidate_iterator paths(multipath_impl(a), multipath_impl(b), true, tolerance);
    return !paths.next() || no_path_inside_other(a, b, paths, tolerance);
}

bool evaluate_polygon_contains_polygon(const Polygon& a, const Polygon& b, double tolerance, Progress_tracker* progress)
{
    if (!envelope_inflated_contains(envelope_2D_of(a), envelope_2D_of(b), tolerance))
        return false;
    const int q = quick(a, b, tolerance);
    if (q == Relation::contains)
        return true;
    if (q == Relation::disjoint || q == Relation::within)
        return false;
    return polygon_contains_polygon(a, b, tolerance, progress);
}

bool evaluate_polygon_contains_polyline(
    const Polygon& a, const Multi_path& b, double tolerance, Progress_tracker* progress)
{
    if (!envelope_inflated_contains(envelope_2D_of(a), envelope_2D_of(b), tolerance))
        return false;
    const int q = quick(a, b, tolerance);
    if (q == Relation::contains)
        return true;
    if (q == Relation::disjoint)
        return false;
    return polygon_contains_polyline(a, b, tolerance, progress);
}

bool polygon_contains_polygon(const Polygon& a, const Polygon& b, double tolerance, Progress_tracker* progress)
{
    if (const int known = general_position_answer(a, b, tolerance, "T*****F**"); known != -1)
        return known == 1;
    const Contact_scan scan
        = scan_contacts(a, b, tolerance, false, [](const Contact_scan& s) { return s.proper_crossing; });
    if (scan.proper_crossing)
        return false;
    return clipped_matrix(a, b, "T*****F**", true, false, clip_region(a, b, tolerance, false), tolerance, progress);
}

bool polygon_touches_polygon(const Polygon& a, const Polygon& b, double tolerance, Progress_tracker* progress)
{
    if (const int known = general_position_answer(a, b, tolerance, "F***T****"); known != -1)
        return known == 1;
    const bool simple = known_simple(a) && known_simple(b);
    const Contact_scan scan = scan_contacts(
        a, b, tolerance, simple, [](const Contact_scan& s) { return s.proper_crossing || s.same_side_overlap; });
    if (scan.proper_crossing || scan.same_side_overlap || !scan.contact)
        return false;
    return clipped_matrix(a, b, "F********", true, true, clip_region(a, b, tolerance, true), tolerance, progress);
}

bool polygon_overlaps_polygon(const Polygon& a, const Polygon& b, double tolerance, Progress_tracker* progress)
{
    if (const int known = general_position_answer(a, b, tolerance, "T*T***T**"); known != -1)
        return known == 1;
    const bool a_out = envelope_not_inside_inflated(envelope_2D_of(a), envelope_2D_of(b), tolerance);
    const bool b_out = envelope_not_inside_inflated(envelope_2D_of(b), envelope_2D_of(a), tolerance);
    const bool simple = known_simple(a) && known_simple(b);
    const Contact_scan scan = scan_contacts(a, b, tolerance, simple,
        [&](const Contact_scan& s) { return s.proper_crossing || (s.same_side_overlap && a_out && b_out); });
    if (scan.proper_crossing || (scan.same_side_overlap && a_out && b_out))
        return true;
    // Boundaries that nowhere meet leave the interiors apart unless a ring
    // lies inside the other polygon: no graph is needed to see that.
    if (!scan.contact && polygon_paths_apart(a, b, tolerance))
        return false;
    // Each piece is known already when the scan or the envelopes showed it.
    std::string pattern = scan.same_side_overlap ? "**" : "T*";
    pattern += a_out ? "****" : "T***";
    pattern += b_out ? "***" : "T**";
    return clipped_matrix(a, b, pattern.c_str(), a_out, b_out, clip_region(a, b, tolerance, true), tolerance, progress);
}

bool polygon_contains_polyline(const Polygon& a, const Multi_path& b, double tolerance, Progress_tracker* progress)
{
    const Contact_scan scan
        = scan_contacts(a, b, tolerance, false, [](const Contact_scan& s) { return s.proper_crossing; });
    if (scan.proper_crossing)
        return false;
    if (!scan.contact) {
        // Apart from a's boundary, each path of b lies wholly inside or
        // wholly outside; all must be inside, not only the first.
        const Path_sides sides = sides_of_paths(a, b);
        return sides.some_inside && !sides.some_outside;
    }
    return clipped_matrix(a, b, "T*****F**", true, false, clip_region(a, b, tolerance, false), tolerance, progress);
}

bool polygon_touches_polyline(const Polygon& a, const Multi_path& b, double tolerance, Progress_tracker* progress)
{
    const Contact_scan scan
        = scan_contacts(a, b, tolerance, false, [](const Contact_scan& s) { return s.proper_crossing; });
    if (scan.proper_crossing || !scan.contact)
        return false;
    return clipped_matrix(a, b, "F********", true, true, clip_region(a, b, tolerance, true), tolerance, progress);
}

bool polygon_crosses_polyline(const Polygon& a, const Multi_path& b, double tolerance, Progress_tracker* progress)
{
    const Contact_scan scan
        = scan_contacts(a, b, tolerance, false, [](const Contact_scan& s) { return s.proper_crossing; });
    if (scan.proper_crossing)
        return true;
    if (!scan.contact) {
        // Paths apart from a's boundary cross it when some lie inside and
        // some outside.
        const Path_sides sides = sides_of_paths(a, b);
        return sides.some_inside && sides.some_outside;
    }
    // When b sticks out of a's envelope it certainly reaches a's exterior,
    // and only where the two meet is left to look at.
    const bool b_out = envelope_not_inside_inflated(envelope_2D_of(b), envelope_2D_of(a), tolerance);
    return clipped_matrix(
        a, b, b_out ? "T********" : "T*****T**", b_out, b_out, clip_region(a, b, tolerance, true), tolerance, progress);
}

bool polygon_contains_point(const Polygon& a, const Point& b, double tolerance)
{
    return is_point_in_polygon(a, polygon_checked_xy(b), tolerance) == 1;
}

bool polygon_touches_point(const Polygon& a, const Point& b, double tolerance)
{
    return is_point_in_polygon(a, polygon_checked_xy(b), tolerance) == -1;
}

namespace {

// Where each point of b lies against a (1 inside, 0 outside, -1 on the
// boundary), points outside a's grown envelope being outside; visit returns
// true to stop.
template <typename Visit>
void locate_points(const Polygon& a, const Multi_point& b, double tolerance, Visit visit)
{
    const Envelope_2D grown = inflated_envelope(envelope_2D_of(a), tolerance);
    for (int i = 0, n = b.get_point_count(); i < n; ++i) {
        const Point_2D p = b.get_xy(i);
        const int where = grown.contains(p) ? is_point_in_polygon(a, p, tolerance) : 0;
        if (visit(where))
            return;
    }
}

} // namespace

bool polygon_disjoint_multipoint(const Polygon& a, const Multi_point& b, double tolerance)
{
    const int q = quick(a, b, tolerance);
    if (q == Relation::disjoint)
        return true;
    if (q == Relation::contains)
        return false;
    bool disjoint = true;
    locate_points(a, b, tolerance, [&](int where) { return !(disjoint = where == 0); });
    return disjoint;
}

bool polygon_touches_multipoint(const Polygon& a, const Multi_point& b, double tolerance)
{
    const int q = quick(a, b, tolerance);
    if (q == Relation::disjoint || q == Relation::contains)
        return false;
    bool inside = false;
    bool on_boundary = false;
    locate_points(a, b, tolerance, [&](int where) {
        inside = where == 1;
        on_boundary = on_boundary || where == -1;
        return inside;
    });
    return !inside && on_boundary;
}

bool polygon_crosses_multipoint(const Polygon& a, const Multi_point& b, double tolerance)
{
    const int q = quick(a, b, tolerance);
    if (q == Relation::disjoint || q == Relation::contains)
        return false;
    bool inside = false;
    bool outside = false;
    locate_points(a, b, tolerance, [&](int where) {
        inside = inside || where == 1;
        outside = outside || where == 0;
        return inside && outside;
    });
    return inside && outside;
}

bool polygon_contains_multipoint(const Polygon& a, const Multi_point& b, double tolerance)
{
    if (!envelope_inflated_contains(envelope_2D_of(a), envelope_2D_of(b), tolerance))
        return false;
    const int q = quick(a, b, tolerance);
    if (q == Relation::disjoint)
        return false;
    if (q == Relation::contains)
        return true;
    bool outside = false;
    bool inside = false;
    locate_points(a, b, tolerance, [&](int where) {
        outside = where == 0;
        inside = inside || where == 1;
        return outside;
    });
    return !outside && inside;
}

} // namespace Vexa_runtimecore::Geometry
