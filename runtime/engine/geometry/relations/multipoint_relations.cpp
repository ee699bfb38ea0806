/*
 * Relates points to points, polylines and envelopes by distance, a point counting as on something
 * when it comes within the tolerance of it. Quad trees narrow the candidates and an exact distance
 * check settles each one. For polylines, the points found on the line are compared with its
 * boundary points, and contains, touches and crosses differ in what they ask of the two groups.
 * For envelopes, points are sorted by the box grown by the tolerance and by its interior band.
 * Trees and marks built here last for one call.
 */
#include "geometry/relations/multipoint_relations.h"

#include "geometry/accelerators/quad_tree_builders.h"
#include "geometry/accelerators/quick_raster_relation.h"
#include "geometry/containers/Inline_array.h"
#include "geometry/errors/geometry_errors.h"
#include "geometry/index/Quad_tree_impl.h"
#include "geometry/index/Quad_tree_iterator_impl.h"
#include "geometry/model/Point.h"
#include "geometry/multi_vertex/Geometry_accelerators.h"
#include "geometry/multi_vertex/Multi_path.h"
#include "geometry/multi_vertex/Multi_path_impl.h"
#include "geometry/multi_vertex/Multi_point.h"
#include "geometry/relations/Relation.h"
#include "geometry/relations/envelope_relations.h"
#include "geometry/relations/multipath_segments.h"

#include <memory>
#include <vector>

namespace Vexa_runtimecore::Geometry {

namespace {

// Squares are compared, so no root is taken, and the limit itself counts: offsets of 3 and 4 at
// tolerance 5 give 25 <= 25. At tolerance 0, equal coordinates still match.
bool is_near(const Point_2D& p, const Point_2D& q, double tolerance)
{
    const double dx = p.x - q.x;
    const double dy = p.y - q.y;
    return dx * dx + dy * dy <= tolerance * tolerance;
}

bool near_line(const Line& line, const Point_2D& p, double tolerance)
{
    // The closest place comes back as a parameter along the segment and has to be turned into a
    // point before the distance can be measured.
    Point_2D closest;
    line.query_coord_2D(line.get_closest_coordinate(p, false), closest);
    return is_near(p, closest, tolerance);
}

const Point_2D& checked_xy(const Point& p)
{
    // An empty point has no coordinates to compare, so it raises the empty-geometry error rather
    // than yielding an answer.
    if (p.is_empty())
        throw_empty_geometry();
    return p.get_xy();
}

// The points of m lying on a, one flag each, through a's segment quad tree
// (and its path quad tree when it has one) over the region they share.
class Points_on_multipath
{
public:
    // Both geometries are held by reference and must outlive the object. When the extents are too
    // far apart to touch, the region is empty and no tree is fetched or built.
    Points_on_multipath(const Multi_path& a, const Multi_point& m, double tolerance)
        : a_(multipath_impl(a))
        , m_(m)
        , tolerance_(tolerance)
        , region_(common_search_region(envelope_2D_of(a), envelope_2D_of(m), tolerance))
    {
        if (!region_.is_empty()) {
            segment_tree_ = segment_tree_for(a_, region_);
            path_tree_ = path_tree_of(a_);
        }
    }

    bool on(int i) const
    {
        const Point_2D q = m_.get_xy(i);
        // This test must stay first: with an empty region segment_tree_ is null, and the search
        // below would dereference it.
        if (region_.is_empty() || !region_.contains(q))
            return false;
        const Envelope_2D spot(q.x, q.y, q.x, q.y);
        // Where a path tree exists, a point near no path's envelope is dismissed before the
        // segments are searched.
        if (path_tree_ && !any_path_near(*path_tree_, spot, tolerance_))
            return false;
        auto candidates = segment_tree_->get_iterator(spot, tolerance_);
        // The tree finds segments by their envelopes, and a slanted segment's envelope reaches far
        // from the line itself, so each candidate is measured.
        for (int entry = candidates->next(); entry != -1; entry = candidates->next())
            if (near_line(segment_line(a_, segment_tree_->get_element(entry)), q, tolerance_))
                return true;
        return false;
    }

private:
    const Multi_path_impl& a_;
    const Multi_point& m_;
    double tolerance_;
    Envelope_2D region_;
    std::shared_ptr<Quad_tree_impl> segment_tree_;
    // May be null even when the region is not empty; on() then goes straight to the segments.
    std::shared_ptr<Quad_tree_impl> path_tree_;
};

// The points of m that lie on a, as a multipoint.
std::unique_ptr<Multi_point> points_on(const Multi_path& a, const Multi_point& m, double tolerance, bool& some_off)
{
    Points_on_multipath test(a, m, tolerance);
    auto on = std::make_unique<Multi_point>();
    // The flag is reset here, so what the caller put in it does not matter.
    some_off = false;
    Point point;
    for (int i = 0, n = m.get_point_count(); i < n; ++i) {
        if (test.on(i)) {
            m.get_point(i, point);
            on->add(point);
        } else {
            some_off = true;
        }
    }
    return on;
}

std::unique_ptr<Multi_vertex_geometry> boundary_points(const Multi_path& a)
{
    // Ownership passes from the boundary's pointer to the returned one through release. The cast
    // is not checked and relies on a multipath's boundary being a set of vertices.
    return std::unique_ptr<Multi_vertex_geometry>(static_cast<Multi_vertex_geometry*>(a.get_boundary().release()));
}

} // namespace

// Each point of m needs a near one in p. An empty m is covered by anything, while an empty p
// covers no point; callers rely on the latter for lines without boundary points. The cost is the
// product of the two counts.
bool multipoint_covers_multipoint(const Multi_vertex_geometry& p, const Multi_vertex_geometry& m, double tolerance)
{
    for (int i = 0, n = m.get_point_count(); i < n; ++i) {
        if (vertices_far_from_point(p, m.get_xy(i), tolerance))
            return false;
    }
    return true;
}

// True for an empty a, as no vertex comes near.
bool vertices_far_from_point(const Multi_vertex_geometry& a, const Point_2D& p, double tolerance)
{
    for (int i = 0, n = a.get_point_count(); i < n; ++i)
        if (is_near(a.get_xy(i), p, tolerance))
            return false;
    return true;
}

bool point_on_multipath(const Multi_path& a, const Point_2D& p, double tolerance)
{
    const Multi_path_impl& impl = multipath_impl(a);
    const Envelope_2D spot(p.x, p.y, p.x, p.y);
    // A tree already on the geometry is used, but none is built for a single point: without one
    // the segments are walked.
    if (const auto accelerators = impl.get_accelerators(); accelerators && accelerators->get_quad_tree()) {
        const auto& tree = accelerators->get_quad_tree();
        auto candidates = tree->get_iterator(spot, tolerance);
        for (int entry = candidates->next(); entry != -1; entry = candidates->next())
            if (near_line(segment_line(impl, tree->get_element(entry)), p, tolerance))
                return true;
        return false;
    }
    for (int path = 0, paths = impl.get_path_count(); path < paths; ++path) {
        const int start = impl.get_path_start(path);
        for (int v = start, end = start + impl.get_path_segment_count(path); v < end; ++v) {
            const Line line = segment_line(impl, v);
            Envelope_2D box;
            line.query_envelope_2D(box);
            // The grown box is a cheap test that spares most segments the closest-point
            // computation.
            if (inflated_envelope(box, tolerance).contains(p) && near_line(line, p, tolerance))
                return true;
        }
    }
    return false;
}

bool polyline_touches_point(const Multi_path& a, const Point_2D& p, double tolerance)
{
    // A line with no boundary points touches no point, since the far test is then true.
    return !vertices_far_from_point(*boundary_points(a), p, tolerance);
}

bool polyline_disjoint_point(const Multi_path& a, const Point& p, double tolerance)
{
    return !point_on_multipath(a, checked_xy(p), tolerance);
}

bool polyline_contains_point(const Multi_path& a, const Point& p, double tolerance)
{
    const Point_2D& xy = checked_xy(p);
    // Contained means on the line and not at an end. For a line from (0, 0) to (10, 0) at
    // tolerance 0.1, (5, 0) is contained, while (10, 0) and (10.05, 0) are only touched.
    return point_on_multipath(a, xy, tolerance) && !polyline_touches_point(a, xy, tolerance);
}

// One walk serves two questions: with all_points set, whether each point lies on the line, and
// otherwise whether at least one does. It stops at the first point that decides.
bool polyline_intersects_multipoint(const Multi_path& a, const Multi_point& m, double tolerance, bool all_points)
{
    Points_on_multipath test(a, m, tolerance);
    for (int i = 0, n = m.get_point_count(); i < n; ++i) {
        const bool on = test.on(i);
        if (all_points && !on)
            return false;
        if (!all_points && on)
            return true;
    }
    // Reached with all_points set, no point was off the line; reached without it, none was on. The
    // flag is therefore the answer in both cases.
    return all_points;
}

bool polyline_contains_multipoint(const Multi_path& a, const Multi_point& m, double tolerance)
{
    if (!envelope_inflated_contains(envelope_2D_of(a), envelope_2D_of(m), tolerance))
        return false;
    // Just the disjoint answer is used. Other answers leave open whether the points sit on the
    // ends, which the steps below find out.
    if (test_containment_by_raster(a, m, tolerance) == Relation::disjoint)
        return false;
    if (!polyline_intersects_multipoint(a, m, tolerance, true))
        return false;
    // Points on the ends are allowed, as long as one lies in the interior.
    return !multipoint_covers_multipoint(*boundary_points(a), m, tolerance);
}

bool polyline_touches_multipoint(const Multi_path& a, const Multi_point& m, double tolerance)
{
    bool some_off = false;
    const auto on = points_on(a, m, tolerance, some_off);
    if (on->is_empty())
        return false;
    // Points off the line do not matter here. Those on it must sit at its ends, as one in the
    // interior makes the interiors meet.
    return multipoint_covers_multipoint(*boundary_points(a), *on, tolerance);
}

bool polyline_crosses_multipoint(const Multi_path& a, const Multi_point& m, double tolerance)
{
    bool some_off = false;
    const auto on = points_on(a, m, tolerance, some_off);
    // Crossing takes one point off the line and one in its interior. With a line from (0, 0) to
    // (10, 0), the points (5, 0) and (5, 3) cross it, while (0, 0) and (5, 3) only touch it.
    if (on->is_empty() || !some_off)
        return false;
    return !multipoint_covers_multipoint(*boundary_points(a), *on, tolerance);
}

// Walks the smaller set and searches a tree over the larger, so the answer must be read from two
// sides: whether each small point found a partner, and which large points were marked as partners.
// For within, a is the set that must be matched, whichever of the two is walked.
bool multipoint_match(const Multi_point& a, const Multi_point& b, double tolerance, Match_mode mode)
{
    const bool a_smaller = a.get_point_count() <= b.get_point_count();
    const Multi_point& small = a_smaller ? a : b;
    const Multi_point& large = a_smaller ? b : a;
    // "Every point of a has a partner" with b walked is read off b's
    // partners' marks instead.
    const bool within_on_marks = mode == Match_mode::within && !a_smaller;
    // Marks are left out in one case: within with a walked, where the walk alone answers. With a =
    // {1, 1, 2} and b = {1, 2}, b is walked, 1 marks two points of a and 2 the third, so a is
    // within b.
    const bool with_marks = mode != Match_mode::within || within_on_marks;
    Inline_array<unsigned char, 10> marks;
    if (with_marks)
        marks.resize(large.get_point_count(), 0);

    // A point outside this region has no partner, and when the region is empty the tree stays null
    // and the walk matches nothing.
    const Envelope_2D region = common_search_region(envelope_2D_of(small), envelope_2D_of(large), tolerance);
    std::unique_ptr<Quad_tree_impl> tree;
    if (!region.is_empty())
        tree = build_point_quad_tree_in_envelope(*large.get_impl(), region);
    bool all_matched = true;
    for (int i = 0, n = small.get_point_count(); i < n; ++i) {
        const Point_2D q = small.get_xy(i);
        bool matched = false;
        if (tree && region.contains(q)) {
            auto candidates = tree->get_iterator(Envelope_2D(q.x, q.y, q.x, q.y), tolerance);
            for (int entry = candidates->next(); entry != -1; entry = candidates->next()) {
                const int j = tree->get_element(entry);
                if (!is_near(large.get_xy(j), q, tolerance))
                    continue;
                matched = true;
                // Without marks one partner is enough. With them the search goes on, because one
                // small point may be the partner of several large ones and each needs its mark.
                if (!with_marks)
                    break;
                marks[j] = 1;
            }
        }
        if (!matched) {
            all_matched = false;
            // A missing partner settles equals, and within when a is walked. When b is walked for
            // within, an unmatched point of b is harmless, so the walk continues.
            if (mode == Match_mode::equals || (mode == Match_mode::within && !within_on_marks))
                return false;
        }
    }
    // For overlaps the small set must have a point of its own. An empty small set also ends here,
    // as nothing in it went unmatched.
    if (mode == Match_mode::overlaps && all_matched)
        return false;
    if (mode == Match_mode::within && !within_on_marks)
        return true;
    // Overlapping point sets share a point and each has one the other lacks:
    // the small one's was seen in the walk, the large one's is unmarked. A
    // large operand of repeated points may be all marked by fewer points.
    bool marked = false;
    // With a = {0, 5} and b = {5, 9, 9}, 0 finds no partner, 5 marks the first of b, and the first
    // 9 is unmarked, so the sets overlap.
    bool unmarked = false;
    for (int j = 0, n = large.get_point_count(); j < n; ++j) {
        if (marks[j] == 0) {
            if (mode != Match_mode::overlaps)
                return false;
            unmarked = true;
        } else {
            marked = true;
        }
        if (marked && unmarked)
            return true;
    }
    // Equals and within arrive here when each large point is marked. Overlaps arrives when the
    // large points were alike, either marked or unmarked throughout, and fails.
    return mode != Match_mode::overlaps;
}

// Compares the points pairwise in their stored order. True proves equality, but false proves
// nothing about sets that hold the same points in another order, so multipoint_equals_multipoint
// then turns to the full match.
bool multipoint_equals_vertexwise(const Multi_vertex_geometry& a, const Multi_vertex_geometry& b, double tolerance)
{
    if (a.get_point_count() != b.get_point_count())
        return false;
    for (int i = 0, n = a.get_point_count(); i < n; ++i)
        if (!is_near(a.get_xy(i), b.get_xy(i), tolerance))
            return false;
    return true;
}

bool multipoint_intersects_multipoint(const Multi_vertex_geometry& a, const Multi_vertex_geometry& b, double tolerance)
{
    const bool a_smaller = a.get_point_count() <= b.get_point_count();
    const Multi_vertex_geometry& small = a_smaller ? a : b;
    const Multi_vertex_geometry& large = a_smaller ? b : a;
    const Envelope_2D region = common_search_region(envelope_2D_of(small), envelope_2D_of(large), tolerance);
    if (region.is_empty())
        return false;
    const auto tree = build_point_quad_tree_in_envelope(*large.get_impl(), region);
    for (int i = 0, n = small.get_point_count(); i < n; ++i) {
        const Point_2D q = small.get_xy(i);
        // The larger set has no partner for a point outside the common region, so the tree is not
        // asked.
        if (!region.contains(q))
            continue;
        auto candidates = tree->get_iterator(Envelope_2D(q.x, q.y, q.x, q.y), tolerance);
        for (int entry = candidates->next(); entry != -1; entry = candidates->next())
            if (is_near(large.get_xy(tree->get_element(entry)), q, tolerance))
                return true;
    }
    return false;
}

bool multipoint_equals_multipoint(const Multi_point& a, const Multi_point& b, double tolerance)
{
    if (!envelope_equals_envelope(envelope_2D_of(a), envelope_2D_of(b), tolerance))
        return false;
    if (multipoint_equals_vertexwise(a, b, tolerance))
        return true;
    return multipoint_match(a, b, tolerance, Match_mode::equals);
}

bool multipoint_contains_multipoint(const Multi_point& a, const Multi_point& b, double tolerance)
{
    if (!envelope_inflated_contains(envelope_2D_of(a), envelope_2D_of(b), tolerance))
        return false;
    // The operands are swapped: a contains b when each point of b has a partner in a.
    return multipoint_match(b, a, tolerance, Match_mode::within);
}

bool multipoint_overlaps_multipoint(const Multi_point& a, const Multi_point& b, double tolerance)
{
    return multipoint_match(a, b, tolerance, Match_mode::overlaps);
}

bool multipoint_disjoint_point(const Multi_point& a, const Point& p, double tolerance)
{
    return vertices_far_from_point(a, checked_xy(p), tolerance);
}

bool multipoint_contains_point(const Multi_point& a, const Point& p, double tolerance)
{
    return !vertices_far_from_point(a, checked_xy(p), tolerance);
}

bool multipoint_within_point(const Multi_point& a, const Point& p, double tolerance)
{
    // For the points to lie at p, their extent must shrink to p, so comparing extents answers
    // without reading the points one by one.
    return envelope_equals_envelope(envelope_2D_of(a), envelope_2D_of(p), tolerance);
}

bool multipoint_equals_envelope(const Multi_point& a, const Envelope_2D& b, double tolerance)
{
    if (classify_envelope(b, tolerance) != Envelope_shape::point_like)
        return false;
    return envelope_equals_envelope(envelope_2D_of(a), b, tolerance);
}

bool multipoint_disjoint_envelope(const Multi_point& a, const Envelope_2D& b, double tolerance)
{
    const Envelope_2D grown = inflated_envelope(b, tolerance);
    // Points that lie in the box as a whole surely meet it, so this answers before the loop, which
    // then looks for a single point in the grown box.
    if (envelope_inflated_contains(b, envelope_2D_of(a), tolerance))
        return false;
    for (int i = 0, n = a.get_point_count(); i < n; ++i)
        if (grown.contains(a.get_xy(i)))
            return false;
    return true;
}

bool multipoint_contains_envelope(const Multi_point& a, const Envelope_2D& b, double tolerance)
{
    // Separate points cannot fill a length or an area, so only a box that is itself a point can be
    // contained.
    if (!envelope_inflated_contains(envelope_2D_of(a), b, tolerance)
        || classify_envelope(b, tolerance) != Envelope_shape::point_like)
        return false;
    return !vertices_far_from_point(a, b.get_center(), tolerance);
}

bool multipoint_within_envelope(const Multi_point& a, const Envelope_2D& b, double tolerance)
{
    if (!envelope_inflated_contains(b, envelope_2D_of(a), tolerance))
        return false;
    // A point-like box is settled by its extent and does not go on to the interior band test.
    if (classify_envelope(b, tolerance) == Envelope_shape::point_like)
        return envelope_equals_envelope(envelope_2D_of(a), b, tolerance);
    const Envelope_2D grown = inflated_envelope(b, tolerance);
    // Points on the boundary are allowed, but one must lie in the interior. For a box of 0 to 10,
    // (0, 5) with (5, 5) is within, while (0, 5) with (10, 5) is not.
    bool inside = false;
    for (int i = 0, n = a.get_point_count(); i < n; ++i) {
        const Point_2D q = a.get_xy(i);
        if (!grown.contains(q))
            return false;
        inside = inside || point_in_interior_band(q, b, tolerance);
    }
    return inside;
}

bool multipoint_touches_envelope(const Multi_point& a, const Envelope_2D& b, double tolerance)
{
    if (classify_envelope(b, tolerance) == Envelope_shape::point_like)
        return false;
    const Envelope_2D grown = inflated_envelope(b, tolerance);
    bool touched = false;
    for (int i = 0, n = a.get_point_count(); i < n; ++i) {
        const Point_2D q = a.get_xy(i);
        if (!grown.contains(q))
            continue;
        // One interior point ends the search whatever was touched before it. Points outside the
        // grown box were skipped above, as they do not spoil a touch.
        if (point_in_interior_band(q, b, tolerance))
            return false;
        touched = true;
    }
    return touched;
}

bool multipoint_crosses_envelope(const Multi_point& a, const Envelope_2D& b, double tolerance)
{
    // Points that lie in the box as a whole have none outside, and a point-like box cannot have
    // points both in and out of its interior in the sense of crossing, so both are refused.
    if (envelope_inflated_contains(b, envelope_2D_of(a), tolerance)
        || classify_envelope(b, tolerance) == Envelope_shape::point_like)
        return false;
    const Envelope_2D grown = inflated_envelope(b, tolerance);
    bool inside = false;
    bool outside = false;
    for (int i = 0, n = a.get_point_count(); i < n; ++i) {
        // The band of a line-like box is tested on its long side only, so a
        // point must lie in the grown box before the band can say it is in.
        const Point_2D q = a.get_xy(i);
        if (!grown.contains(q))
            outside = true;
        else if (point_in_interior_band(q, b, tolerance))
            inside = true;
        // Needs one point of each kind. A point in the grown box but not in the band is on the
        // boundary and sets neither flag.
        if (inside && outside)
            return true;
    }
    return false;
}

} // namespace Vexa_runtimecore::Geometry
