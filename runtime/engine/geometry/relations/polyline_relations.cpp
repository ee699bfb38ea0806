/*
 * Decides how two polylines, or the paths of other multipaths, relate within a tolerance by
 * comparing straight segments. Two routines carry the weight: a one-sided coverage test that asks
 * whether one multipath lies on the other, and a classifier that tells a shared stretch from
 * contact in points. Equality and containment rest on coverage, touching and crossing on the
 * classifier, and overlap on both. Envelopes, rasters and spatial indexes reject distant input
 * before any line is intersected. Nothing is kept between calls, so the functions can be called in
 * any order.
 */
#include "geometry/relations/polyline_relations.h"

#include "geometry/accelerators/Pairwise_candidate_iterator.h"
#include "geometry/accelerators/quick_raster_relation.h"
#include "geometry/containers/Inline_array.h"
#include "geometry/index/Quad_tree_impl.h"
#include "geometry/index/Quad_tree_iterator_impl.h"
#include "geometry/model/Point.h"
#include "geometry/multi_vertex/Multi_path.h"
#include "geometry/multi_vertex/Multi_path_impl.h"
#include "geometry/multi_vertex/Multi_point.h"
#include "geometry/relations/Relation.h"
#include "geometry/relations/envelope_relations.h"
#include "geometry/relations/multipath_segments.h"
#include "geometry/relations/multipoint_relations.h"

#include <algorithm>
#include <memory>

namespace Vexa_runtimecore::Geometry {

namespace {

// A stretch of the current segment a that lies on segment b of the other
// multipath.
struct Interval_record
{
    // Segments are named by the index of their start vertex, for a and b alike.
    int a_vertex;
    int a_path;
    // Parameters along segment a, 0 at its start and 1 at its end. Multiply a difference by the
    // segment's length before comparing it with a tolerance.
    double a_start;
    double a_end;
    int b_vertex;
    int b_path;
    double b_start;
    double b_end;
};

using Interval_records = Inline_array<Interval_record, 10>;

// Orders the stretches by where they begin on a, so that one forward pass can find the gaps. The
// end and then the b vertex break ties, which keeps the order settled although std::sort is not
// stable.
void sort_intervals(Interval_records& records)
{
    std::sort(records.data(), records.data() + records.size(), [](const Interval_record& l, const Interval_record& r) {
        if (l.a_start != r.a_start)
            return l.a_start < r.a_start;
        if (l.a_end != r.a_end)
            return l.a_end < r.a_end;
        return l.b_vertex < r.b_vertex;
    });
}

// The stretch [s, e] of a on which b lies, when the two overlap collinearly
// (and, with same_direction, run the same way).
bool collinear_overlap(const Line& a, const Line& b, double tolerance, bool same_direction, double& s, double& e)
{
    double ta[2];
    double tb[2];
    // Only a count of 2 means a shared stretch. Lines that cross or meet at one point give 1 and
    // are no overlap here.
    if (Line::intersect_lines(a, b, nullptr, ta, tb, tolerance) != 2)
        return false;
    // The two ends are matched pairwise, so a parameter on b that falls from the first end to the
    // second means that b runs against a.
    if (same_direction && tb[1] < tb[0])
        return false;
    s = ta[0];
    e = ta[1];
    return true;
}

bool covers_whole(double s, double e, double length, double tolerance)
{
    return s * length <= tolerance && (1.0 - e) * length <= tolerance;
}

// One segment of b must cover a by itself; a covered jointly by two segments of b gives false here
// and needs intervals_cover.
bool line_covered_by_line(const Line& a, const Line& b, double tolerance, bool same_direction)
{
    double s = 0;
    double e = 0;
    return collinear_overlap(a, b, tolerance, same_direction, s, e)
        && covers_whole(s, e, a.calculate_length_2D(), tolerance);
}

// Whether the recorded stretches cover a whole segment of this length, no
// gap between them wider than t.
bool intervals_cover(Interval_records& records, double length, double tolerance)
{
    sort_intervals(records);
    // The parameter up to which a is covered so far. With length 10 and tolerance 0.1, stretches 0
    // to 0.4 and 0.405 to 1 leave a gap of 0.05 and cover the segment; if the second began at
    // 0.42, the gap of 0.2 would fail.
    double m = 0.0;
    for (int i = 0; i < records.size(); ++i) {
        const Interval_record& r = records[i];
        // A stretch that ends inside the covered part adds nothing, and taking it would move m
        // backwards.
        if (r.a_end <= m)
            continue;
        // Later stretches start no earlier than this one, so none of them can close the gap.
        if ((r.a_start - m) * length > tolerance)
            return false;
        if ((1.0 - r.a_end) * length <= tolerance || r.a_end == 1.0)
            return true;
        m = r.a_end;
    }
    return (1.0 - m) * length <= tolerance;
}

// The length of the collinear overlap of x and y on x, or -1 when they do
// not overlap collinearly.
double overlap_length(const Line& x, const Line& y, double tolerance)
{
    double s = 0;
    double e = 0;
    // The -1 cannot be taken for a real length. The caller adds it to a k no longer than the
    // tolerance, and the sum then stays below the tolerance.
    if (!collinear_overlap(x, y, tolerance, false, s, e))
        return -1.0;
    return (e - s) * x.calculate_length_2D();
}

// A short overlap of a and b continued across a vertex into a neighbour of
// either makes a stretch longer than t.
bool overlap_continues(const Multi_path_impl& pa, int va, const Line& a, const Multi_path_impl& pb, int vb,
    const Line& b, double k, double tolerance)
{
    // A neighbour of -1 means that there is none on that side; the test against the segment's own
    // vertex keeps its overlap from being counted twice.
    const int b_next = next_segment_vertex(pb, vb);
    const int b_prev = prev_segment_vertex(pb, vb);
    const int a_next = next_segment_vertex(pa, va);
    const int a_prev = prev_segment_vertex(pa, va);
    // First a is held fixed and b's neighbours are tried, then the reverse. With tolerance 0.1, an
    // overlap of 0.06 continued by 0.05 on a neighbour makes 0.11 and counts as a shared stretch,
    // though each part alone would pass as a point.
    for (const int w : { b_next, b_prev })
        if (w != -1 && w != vb && overlap_length(a, segment_line(pb, w), tolerance) + k > tolerance)
            return true;
    for (const int w : { a_next, a_prev })
        if (w != -1 && w != va && overlap_length(segment_line(pa, w), b, tolerance) + k > tolerance)
            return true;
    return false;
}

// Gathers the boundary points of both polylines in one multipoint owned by the caller. A polyline
// without boundary points adds nothing, so the result may be empty.
std::unique_ptr<Multi_point> boundaries_of(const Multi_path& a, const Multi_path& b)
{
    auto points = std::make_unique<Multi_point>();
    for (const Multi_path* g : { &a, &b }) {
        const auto boundary = g->get_boundary();
        const auto& vertices = static_cast<const Multi_vertex_geometry&>(*boundary);
        if (vertices.get_point_count() > 0)
            points->add_points(vertices, 0, vertices.get_point_count());
    }
    return points;
}

// Classifies the contact of two polylines and says whether every contact
// point lies on a boundary of either: -1 for a shared stretch or no contact
// (neither touches nor crosses), else 1 when all lie on a boundary, 0 when
// some point is interior to both.
int contact_on_boundaries(const Multi_path& a, const Multi_path& b, double tolerance)
{
    std::vector<Point_2D> points;
    // Points collected before a shared stretch was found are dropped along with the result.
    if (classify_linear_intersection(a, b, tolerance, &points) != 0)
        return -1;
    Multi_point contacts;
    for (const Point_2D& p : points)
        contacts.add(Point(p));
    // If a is (0,0)-(10,0) and b is (5,0)-(5,5), the contact (5,0) is an end of b and the result
    // is 1. If b starts at (5,-5) instead, the contact is an end of neither and the result is 0.
    return multipoint_covers_multipoint(*boundaries_of(a, b), contacts, tolerance) ? 1 : 0;
}

} // namespace

// Walks a segment by segment and looks up candidates on b in a segment tree. A segment passes if
// one candidate covers it whole or if the partial stretches join up without a gap, and the first
// one that fails ends the search. The test is one-sided: a may cover only a small part of b.
bool linear_covered_by(const Multi_path& a, const Multi_path& b, double tolerance, bool same_direction)
{
    const Multi_path_impl& pa = multipath_impl(a);
    const Multi_path_impl& pb = multipath_impl(b);
    const Envelope_2D region = common_search_region(envelope_2D_of(a), envelope_2D_of(b), tolerance);
    // With no common region a can only be covered if it has no segments at all.
    if (region.is_empty())
        return pa.get_segment_count() == 0;
    const auto tree = segment_tree_for(pb, region);
    const auto path_tree = path_tree_of(pb);
    const auto candidates = tree->get_iterator();
    Interval_records records;
    for (int path = 0, paths = pa.get_path_count(); path < paths; ++path) {
        const int start = pa.get_path_start(path);
        const int count = pa.get_path_segment_count(path);
        int k = 0;
        while (k < count) {
            const int va = start + k;
            const Line line_a = segment_line(pa, va);
            Envelope_2D box;
            line_a.query_envelope_2D(box);
            // A segment away from the common region cannot lie on b, and one such segment is
            // enough to refuse the whole of a.
            if (!box.intersects(region))
                return false;
            if (path_tree && !any_path_near(*path_tree, box, tolerance))
                return false;
            const double length = line_a.calculate_length_2D();
            records.resize(0);
            int covering = -1;
            candidates->reset_iterator(line_a, tolerance);
            for (int entry = candidates->next(); entry != -1; entry = candidates->next()) {
                const int vb = tree->get_element(entry);
                double s = 0;
                double e = 0;
                if (!collinear_overlap(line_a, segment_line(pb, vb), tolerance, same_direction, s, e))
                    continue;
                if (covers_whole(s, e, length, tolerance)) {
                    covering = vb;
                    break;
                }
                // The parameters on b are left at zero because intervals_cover reads only those on
                // a.
                records.push_back({ va, path, s, e, vb, pb.find_path_index(vb), 0.0, 0.0 });
            }
            // Moves on before the checks below, so that both the continue and the run loop start
            // at the next segment of a.
            ++k;
            if (covering == -1) {
                // No single segment of b was enough, so the pieces must do it together. A segment
                // (0,0)-(10,0) over b with vertices at x = 0, 4 and 10 gives stretches 0 to 0.4
                // and 0.4 to 1, which cover it.
                if (records.size() == 0 || !intervals_cover(records, length, tolerance))
                    return false;
                continue;
            }
            // Runs of segments lying on one segment of b, or on b's next
            // ones, need no further queries.
            while (k < count) {
                const Line next_a = segment_line(pa, start + k);
                if (line_covered_by_line(next_a, segment_line(pb, covering), tolerance, same_direction)) {
                    ++k;
                    continue;
                }
                const int following = next_segment_vertex(pb, covering);
                if (following == -1
                    || !line_covered_by_line(next_a, segment_line(pb, following), tolerance, same_direction))
                    break;
                // The run now rests on the next segment of b, so that a finely divided a can
                // follow b along its path without going back to the tree.
                covering = following;
                ++k;
            }
        }
    }
    return true;
}

// Compares point sets rather than vertices: different vertex counts or path splits do not matter
// as long as each side lies on the other.
bool multipath_covered_both_ways(const Multi_path& a, const Multi_path& b, double tolerance, bool same_direction)
{
    return linear_covered_by(a, b, tolerance, same_direction) && linear_covered_by(b, a, tolerance, same_direction);
}

// A quick sufficient test for equality. A false result proves nothing, since the same line drawn
// backwards or with an extra vertex fails here.
bool multipath_equals_vertexwise(const Multi_path& a, const Multi_path& b, double tolerance)
{
    const Multi_path_impl& pa = multipath_impl(a);
    const Multi_path_impl& pb = multipath_impl(b);
    if (pa.get_path_count() != pb.get_path_count() || pa.get_point_count() != pb.get_point_count())
        return false;
    const double squared = tolerance * tolerance;
    for (int path = 0, paths = pa.get_path_count(); path < paths; ++path) {
        // Equal ends for each path make one vertex index v valid for both geometries in the loop
        // below.
        if (pa.get_path_end(path) != pb.get_path_end(path))
            return false;
        for (int v = pa.get_path_start(path), end = pa.get_path_end(path); v < end; ++v) {
            const Point_2D d = pa.get_xy(v) - pb.get_xy(v);
            if (d.x * d.x + d.y * d.y > squared)
                return false;
        }
    }
    return true;
}

// Walks the multipath with fewer segments and queries a tree over the other, so a and b may swap
// roles inside. Points are taken on the walked side, and one contact can be reported more than
// once, for instance where two walked segments share a vertex. On a result of 1 the list is
// incomplete, because the search stops at once.
int classify_linear_intersection(
    const Multi_path& a, const Multi_path& b, double tolerance, std::vector<Point_2D>* points)
{
    const bool walk_a = multipath_impl(a).get_segment_count() <= multipath_impl(b).get_segment_count();
    const Multi_path_impl& walked = multipath_impl(walk_a ? a : b);
    const Multi_path_impl& queried = multipath_impl(walk_a ? b : a);
    const Envelope_2D region = common_search_region(envelope_2D_of(a), envelope_2D_of(b), tolerance);
    if (region.is_empty())
        return -1;
    const auto tree = segment_tree_for(queried, region);
    const auto path_tree = path_tree_of(queried);
    const auto candidates = tree->get_iterator();
    Interval_records records;
    int result = -1;
    for (int path = 0, paths = walked.get_path_count(); path < paths; ++path) {
        const int start = walked.get_path_start(path);
        for (int va = start, end = start + walked.get_path_segment_count(path); va < end; ++va) {
            const Line line_a = segment_line(walked, va);
            Envelope_2D box;
            line_a.query_envelope_2D(box);
            // Unlike in the coverage test, a distant segment is merely skipped, since others may
            // still meet.
            if (!box.intersects(region) || (path_tree && !any_path_near(*path_tree, box, tolerance)))
                continue;
            const double length = line_a.calculate_length_2D();
            records.resize(0);
            candidates->reset_iterator(line_a, tolerance);
            for (int entry = candidates->next(); entry != -1; entry = candidates->next()) {
                const int vb = tree->get_element(entry);
                const Line line_b = segment_line(queried, vb);
                double ta[2];
                double tb[2];
                const int count = Line::intersect_lines(line_a, line_b, nullptr, ta, tb, tolerance);
                if (count == 0)
                    continue;
                if (count == 2) {
                    const double k = (ta[1] - ta[0]) * length;
                    // The neighbours are consulted only when k is within the tolerance, which
                    // overlap_length relies on for its -1.
                    if (k > tolerance || overlap_continues(walked, va, line_a, queried, vb, line_b, k, tolerance))
                        return 1;
                    records.push_back({ va, path, ta[0], ta[1], vb, queried.find_path_index(vb), tb[0], tb[1] });
                }
                result = 0;
                if (points) {
                    // A short overlap is reported by its first end alone, so it counts as one
                    // contact point.
                    Point_2D at;
                    line_a.query_coord_2D(ta[0], at);
                    points->push_back(at);
                }
            }
            // Short stretches that follow one another along a add up.
            sort_intervals(records);
            double m = 0.0;
            double sum = 0.0;
            int previous_b = -1;
            for (int i = 0; i < records.size(); ++i) {
                const Interval_record& r = records[i];
                if (i > 0 && r.a_end <= m)
                    continue;
                const double own = (r.a_end - r.a_start) * length;
                if ((r.a_start - m) * length > tolerance || r.b_vertex != previous_b)
                    sum = own;
                else
                    sum += own;
                if (sum > tolerance)
                    return 1;
                previous_b = r.b_vertex;
                if (r.a_end == 1.0)
                    break;
                m = r.a_end;
            }
        }
    }
    return result;
}

// Stops at the first pair of segments that meet, whatever the kind of contact. A pass over whole
// paths comes first, and its iterator is released before the one over segments is built.
bool polyline_intersects_polyline(const Multi_path& a, const Multi_path& b, double tolerance)
{
    const Multi_path_impl& pa = multipath_impl(a);
    const Multi_path_impl& pb = multipath_impl(b);
    {
        Pairwise_candidate_iterator paths(pa, pb, true, tolerance);
        if (!paths.next())
            return false;
    }
    Pairwise_candidate_iterator segments(pa, pb, false, tolerance);
    while (segments.next()) {
        const Line line_a = segment_line(pa, segments.get_red_element());
        const Line line_b = segment_line(pb, segments.get_blue_element());
        if (Line::intersect_lines(line_a, line_b, nullptr, nullptr, nullptr, tolerance) > 0)
            return true;
    }
    return false;
}

// Tests run from cheap to costly: two that can only refuse, one that can only confirm, and the
// two-way coverage for what remains. Direction is ignored, so a reversed polyline is equal.
bool polyline_equals_polyline(const Multi_path& a, const Multi_path& b, double tolerance)
{
    if (!envelope_equals_envelope(envelope_2D_of(a), envelope_2D_of(b), tolerance))
        return false;
    if (test_containment_by_raster(a, b, tolerance) == Relation::disjoint)
        return false;
    if (multipath_equals_vertexwise(a, b, tolerance))
        return true;
    return multipath_covered_both_ways(a, b, tolerance, false);
}

bool polyline_contains_polyline(const Multi_path& a, const Multi_path& b, double tolerance)
{
    if (!envelope_inflated_contains(envelope_2D_of(a), envelope_2D_of(b), tolerance)
        || test_containment_by_raster(a, b, tolerance) == Relation::disjoint)
        return false;
    // The arguments are swapped: a contains b when b is covered by a.
    return linear_covered_by(b, a, tolerance, false);
}

// A shared stretch gives -1 in contact_on_boundaries, so polylines that overlap neither touch nor
// cross.
bool polyline_touches_polyline(const Multi_path& a, const Multi_path& b, double tolerance)
{
    return contact_on_boundaries(a, b, tolerance) == 1;
}

bool polyline_crosses_polyline(const Multi_path& a, const Multi_path& b, double tolerance)
{
    return contact_on_boundaries(a, b, tolerance) == 0;
}

// Needs a shared stretch and a part of each polyline that lies off the other. The envelopes often
// prove one or both of these parts without a coverage test.
bool polyline_overlaps_polyline(const Multi_path& a, const Multi_path& b, double tolerance)
{
    if (classify_linear_intersection(a, b, tolerance, nullptr) < 1)
        return false;
    const bool a_out = envelope_not_inside_inflated(envelope_2D_of(a), envelope_2D_of(b), tolerance);
    const bool b_out = envelope_not_inside_inflated(envelope_2D_of(b), envelope_2D_of(a), tolerance);
    // Each reaches beyond the other's inflated envelope, as with x from 0 to 10 and from 5 to 15
    // on one line, so neither can cover the other.
    if (a_out && b_out)
        return true;
    if (!a_out && !b_out)
        return !(linear_covered_by(a, b, tolerance, false) || linear_covered_by(b, a, tolerance, false));
    // Only a is known to stick out, so b decides. With a from 0 to 10 and b from 2 to 5 on the
    // same line, b is covered and the answer is false.
    if (a_out)
        return !linear_covered_by(b, a, tolerance, false);
    return !linear_covered_by(a, b, tolerance, false);
}

} // namespace Vexa_runtimecore::Geometry
