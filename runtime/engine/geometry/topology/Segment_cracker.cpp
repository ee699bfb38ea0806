/*
 * Finds where the segments of a shape cross or touch, either to split them there or to report the
 * first offending pair. Small shapes are cracked by trying pairs: one walk visits every vertex, a
 * second runs ahead of it, and each split inserts vertices that both walks still reach. Larger
 * shapes go to a plane sweep helper. The simplicity test runs a sweep of its own over vertices
 * sorted by y and then x, keeping the segments under way in a tree whose comparator records any
 * crossing it meets. That record has to be read after each group of comparisons, because the next
 * event clears it.
 */
#include "geometry/topology/Segment_cracker.h"

#include "geometry/base/Envelope_2D.h"
#include "geometry/base/Geometry_type.h"
#include "geometry/model/Point.h"
#include "geometry/segments/Line.h"
#include "geometry/topology/Edit_shape.h"
#include "geometry/topology/Plane_sweep_cracker_helper.h"
#include "geometry/topology/Segment_intersector.h"
#include "geometry/topology/Sweep_comparator.h"
#include "geometry/topology/Xy_swap_scope.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

namespace Vexa_runtimecore::Geometry {

namespace {

// With at most 14 points there are at most 14 * 13 / 2 = 91 pairs to look at before splits add
// more.
constexpr int brute_force_limit = 15;

bool has_multipath(const Edit_shape& shape)
{
    for (int g = shape.get_first_geometry(); g != -1; g = shape.get_next_geometry(g))
        if ((shape.get_geometry_type(g) & Geometry_kind::multi_path) != 0)
            return true;
    return false;
}

// Sweep order: by y, then x.
int compare_positions(const Point_2D& a, const Point_2D& b)
{
    // The comparison is exact, so 0 means identical positions. The tie on y gives a horizontal
    // segment a lower and an upper end too: (1, 5) comes before (3, 5).
    if (a.y != b.y)
        return a.y < b.y ? -1 : 1;
    if (a.x != b.x)
        return a.x < b.x ? -1 : 1;
    return 0;
}

// A place in the walk over every vertex: geometry by geometry, path by path.
// Vertices inserted after the current one are reached later.
struct Walk
{
    const Edit_shape* shape;
    int geometry = -1;
    int path = -1;
    int vertex = -1;

    explicit Walk(const Edit_shape& s)
        : shape(&s)
    {
        const int g = s.get_first_geometry();
        enter(g, g == -1 ? -1 : s.get_first_path(g));
    }

    // Settles on the first vertex of the first non-empty path, starting at path p of geometry g. A
    // p of -1 means that g has no paths left, and the search goes on in the next geometry.
    void enter(int g, int p)
    {
        while (g != -1) {
            for (; p != -1; p = shape->get_next_path(p)) {
                if (shape->get_path_size(p) > 0) {
                    geometry = g;
                    path = p;
                    vertex = shape->get_first_vertex(p);
                    return;
                }
            }
            g = shape->get_next_geometry(g);
            if (g != -1)
                p = shape->get_first_path(g);
        }
        // Only vertex tells that the walk is over; geometry and path keep their last values.
        vertex = -1;
    }

    void advance()
    {
        // An open path ends with a next vertex of -1, a closed one by coming back to its first
        // vertex. Without the second check the walk would circle a ring for ever.
        const int next = shape->get_next_vertex(vertex);
        if (next != -1 && next != shape->get_first_vertex(path))
            vertex = next;
        else
            enter(geometry, shape->get_next_path(path));
    }
};

// What a vertex brings to the brute force: a point, the segment starting at
// it, or nothing (the end of an open path, a segment within the tolerance).
struct Element
{
    bool point = false;
    std::shared_ptr<Segment> segment;
    Envelope_2D envelope;

    bool empty() const { return !point && !segment; }
};

// The element at the walk's vertex; a straight segment is written into the
// caller's line, so the pair loop allocates nothing.
Element element_at(const Edit_shape& shape, const Walk& walk, double tolerance, const std::shared_ptr<Line>& line)
{
    // For a straight segment the element shares the caller's line, so another call with the same
    // line changes the earlier element as well. That is why the pair loop keeps one line for the
    // outer element and one for the inner.
    Element element;
    const int v = walk.vertex;
    if ((shape.get_geometry_type(walk.geometry) & Geometry_kind::point_like) != 0) {
        element.point = true;
        const Point_2D xy = shape.get_xy(v);
        element.envelope.set_coords(xy.x, xy.y, xy.x, xy.y);
    } else {
        const int next = shape.get_next_vertex(v);
        if (next == -1)
            return element;
        std::shared_ptr<Segment> segment = shape.get_segment(v);
        if (!segment) {
            const Point_2D a = shape.get_xy(v);
            const Point_2D b = shape.get_xy(next);
            line->set_start_xy(a.x, a.y);
            line->set_end_xy(b.x, b.y);
            segment = line;
        }
        // A segment exactly as long as the tolerance is dropped too.
        if (segment->calculate_length_2D() <= tolerance)
            return element;
        segment->query_envelope_2D(element.envelope);
        element.segment = std::move(segment);
    }
    // Each envelope grows by the tolerance on all sides, so things up to twice the tolerance apart
    // along an axis still reach the exact test.
    element.envelope.inflate(tolerance, tolerance);
    return element;
}

// Whether the widened envelopes of the element and of the straight segment
// or point at the walk's vertex are apart, read from the two positions
// without forming the element: most pairs end here.
bool apart_quickly(const Edit_shape& shape, double tolerance, const Element& a, const Walk& inner)
{
    // A stored segment need not be the straight line between its two vertices, so the positions
    // alone cannot rule it out.
    if (shape.has_segment_store())
        return false;
    const Point_2D p = shape.get_xy(inner.vertex);
    Point_2D q = p;
    if ((shape.get_geometry_type(inner.geometry) & Geometry_kind::point_like) == 0) {
        const int next = shape.get_next_vertex(inner.vertex);
        // The last vertex of an open path starts no segment; element_at would give an empty
        // element here.
        if (next == -1)
            return true;
        q = shape.get_xy(next);
    }
    const Envelope_2D& e = a.envelope;
    // The outer envelope is already widened, so only the inner side adds the tolerance. With a
    // tolerance of 0.5 and an outer xmin of 9.5, an inner segment reaching x = 8 is apart (8.5 <
    // 9.5), while one reaching x = 9 is not, since touching counts as close.
    return std::max(p.x, q.x) + tolerance < e.xmin || std::min(p.x, q.x) - tolerance > e.xmax
        || std::max(p.y, q.y) + tolerance < e.ymin || std::min(p.y, q.y) - tolerance > e.ymax;
}

} // namespace

Segment_cracker::Segment_cracker(Edit_shape& shape, Progress_tracker* progress, double tolerance, bool allow_coincident)
    : shape_(shape)
    , tolerance_(tolerance)
    , allow_coincident_(allow_coincident)
{
    progress_.assign(progress);
}

bool Segment_cracker::crack(Edit_shape& shape, Progress_tracker* progress, double tolerance)
{
    if (!has_multipath(shape))
        return false;
    if (shape.get_total_point_count() < brute_force_limit)
        return Segment_cracker(shape, progress, tolerance, true).crack_brute_force();
    return Plane_sweep_cracker_helper(shape).crack(tolerance);
}

// The result is written only when a pair was found; otherwise the caller's object stays as it was.
bool Segment_cracker::test_non_simple(
    bool allow_coincident, Edit_shape& shape, Non_simple_result* result, Progress_tracker* progress, double tolerance)
{
    if (!has_multipath(shape))
        return false;
    {
        Segment_cracker cracker(shape, progress, tolerance, allow_coincident);
        if (cracker.sweep_test()) {
            if (result)
                *result = cracker.non_simple_result_;
            return true;
        }
    }
    // The second sweep climbs along the former x axis and needs a new cracker, as the first one's
    // tree and comparator belong to the unswapped order. The coordinates are put back before
    // returning, whether or not a pair was found.
    Xy_swap_scope swapped(shape);
    Segment_cracker cracker(shape, progress, tolerance, allow_coincident);
    const bool found = cracker.sweep_test();
    swapped.restore();
    if (found && result)
        *result = cracker.non_simple_result_;
    return found;
}

// Each pair is met once, because the inner walk starts just after the outer one. A split puts its
// new vertices after the segment's own vertex, so the remaining pieces are reached by the inner
// walk and later by the outer one.
bool Segment_cracker::crack_brute_force()
{
    bool modified = false;
    Segment_intersector intersector;
    const auto outer_line = std::make_shared<Line>();
    const auto inner_line = std::make_shared<Line>();
    for (Walk outer(shape_); outer.vertex != -1; outer.advance()) {
        report_progress(&progress_);
        Element a = element_at(shape_, outer, tolerance_, outer_line);
        if (a.empty())
            continue;
        Walk inner = outer;
        for (inner.advance(); inner.vertex != -1; inner.advance()) {
            if (apart_quickly(shape_, tolerance_, a, inner))
                continue;
            const Element b = element_at(shape_, inner, tolerance_, inner_line);
            if (b.empty() || (a.point && b.point))
                continue;
            bool outer_split = false;
            if (a.point || b.point) {
                const Element& segment = a.point ? b : a;
                const int segment_vertex = a.point ? inner.vertex : outer.vertex;
                const int point_vertex = a.point ? outer.vertex : inner.vertex;
                // The position is read from the shape each time, as an earlier pair may already
                // have moved this point.
                const Point_2D xy = shape_.get_xy(point_vertex);
                // The envelope was widened by the tolerance, so a point just beside the segment
                // still passes.
                if (!segment.envelope.contains(xy))
                    continue;
                intersector.push_segment(segment.segment);
                intersector.intersect_point(Point(xy), false, tolerance_, 1.0);
                const auto& parts = intersector.get_result(0);
                // The point may have to move even when the segment comes out unchanged, hence the
                // second condition. The check for parts comes first because a miss leaves the
                // intersector's point at the value of an earlier hit.
                if (intersector.changes_input(0) || (!parts.empty() && intersector.get_point() != xy)) {
                    shape_.split_segment(segment_vertex, intersector, 0);
                    shape_.set_xy(point_vertex, intersector.get_point());
                    modified = true;
                    // Only a segment needs to be formed again after a split, so nothing is re-read
                    // when the outer element is the point.
                    outer_split = !a.point;
                }
            } else {
                if (!a.envelope.intersects(b.envelope))
                    continue;
                intersector.push_segment(a.segment);
                intersector.push_segment(b.segment);
                intersector.intersect(tolerance_, false);
                const auto& parts_a = intersector.get_result(0);
                const auto& parts_b = intersector.get_result(1);
                if (intersector.changes_input(0) || intersector.changes_input(1)) {
                    if (!parts_a.empty())
                        shape_.split_segment(outer.vertex, intersector, 0);
                    if (!parts_b.empty())
                        shape_.split_segment(inner.vertex, intersector, 1);
                    modified = true;
                    // Set for a split of either segment, so the outer one is re-read in both
                    // cases.
                    outer_split = true;
                }
            }
            // The intersector accepts exactly one input for a point and two for a pair, so
            // leftovers would make the next call throw. The inputs must also be released before
            // outer_line is rewritten below. The earlier exits from this loop body all come before
            // anything is pushed.
            intersector.clear();
            if (outer_split) {
                // The outer vertex now starts only the first piece. If that piece is within the
                // tolerance there is nothing left to compare here, and the outer walk comes to the
                // other pieces by itself.
                a = element_at(shape_, outer, tolerance_, outer_line);
                if (a.empty())
                    break;
            }
        }
        intersector.clear();
    }
    return modified;
}

bool Segment_cracker::take_intersection()
{
    if (!sweep_comparator_->intersection_detected())
        return false;
    non_simple_result_.reason = sweep_comparator_->get_intersection_code();
    non_simple_result_.vertex_index1 = sweep_comparator_->get_intersection_element(0);
    non_simple_result_.vertex_index2 = sweep_comparator_->get_intersection_element(1);
    return true;
}

// Each event is a group of vertices at one position: the segments ending there leave the tree,
// those starting there enter it, and whatever becomes adjacent is compared. A segment is named by
// its start vertex in path order, whichever of its ends is lower.
bool Segment_cracker::sweep_test()
{
    std::vector<int> vertices;
    vertices.reserve(std::size_t(shape_.get_total_point_count()) + 1);
    int slot_bound = 0;
    for (int g = shape_.get_first_geometry(); g != -1; g = shape_.get_next_geometry(g)) {
        if ((shape_.get_geometry_type(g) & Geometry_kind::multi_path) == 0)
            continue;
        for (int path = shape_.get_first_path(g); path != -1; path = shape_.get_next_path(path)) {
            int v = shape_.get_first_vertex(path);
            // Counted by path size, since following the next vertex in a closed path never gives
            // -1.
            for (int i = 0, n = shape_.get_path_size(path); i < n; ++i, v = shape_.get_next_vertex(v)) {
                vertices.push_back(v);
                slot_bound = std::max(slot_bound, shape_.get_vertex_index(v) + 1);
            }
        }
    }
    // Equal positions must end up side by side, because the event loop gathers a group by reading
    // forward until the position changes.
    shape_.sort_vertices_by_y(vertices.data(), int(vertices.size()));
    // The sweep nodes of the segments ending at a vertex (a vertex can be
    // the upper end of two), by the vertex's slot: one table sized once, so
    // the per-event look-ups neither go through the shape's user indices nor
    // grow them as the sweep climbs.
    std::vector<std::array<int, 2>> nodes(std::size_t(slot_bound), { -1, -1 });
    sweep_comparator_ = std::make_shared<Sweep_comparator>(tolerance_, shape_, !allow_coincident_);
    sweep_structure_.set_comparator(sweep_comparator_);

    std::vector<std::pair<int, int>> starting; // segment, the vertex its node is kept at
    std::vector<int> ending;
    for (std::size_t i = 0; i < vertices.size();) {
        const Point_2D xy = shape_.get_xy(vertices[i]);
        // Whether a neighbour of a vertex of the group comes after it: the
        // group's vertices all stand at xy.
        const auto after_here = [&](int neighbour) { return compare_positions(shape_.get_xy(neighbour), xy) > 0; };
        starting.clear();
        ending.clear();
        std::size_t j = i;
        for (; j < vertices.size() && shape_.get_xy(vertices[j]) == xy; ++j) {
            const int v = vertices[j];
            const int next = shape_.get_next_vertex(v);
            // The node is kept at the segment's upper end, where the sweep will remove it: at next
            // for a segment that goes up in path order, at prev for one that goes down. A segment
            // of zero length is started from neither end and never enters the tree.
            if (next != -1 && after_here(next))
                starting.emplace_back(v, next);
            const int prev = shape_.get_prev_vertex(v);
            if (prev != -1 && after_here(prev))
                starting.emplace_back(prev, prev);
            for (int& node : nodes[std::size_t(shape_.get_vertex_index(v))]) {
                if (node != -1) {
                    ending.push_back(node);
                    // Cleared so that each node is deleted once only.
                    node = -1;
                }
            }
        }
        i = j;

        // One segment ending and one starting is a path simply passing through: the new segment
        // takes the old one's place in the tree, which spares the search.
        const bool replace = ending.size() == 1 && starting.size() == 1;
        int below = -1;
        int above = -1;
        if (!ending.empty()) {
            const auto ends_here
                = [&](int node) { return std::find(ending.begin(), ending.end(), node) != ending.end(); };
            // The neighbours are looked up while the ending nodes are still in the tree, stepping
            // over others that end here too, so that both survive the deletion.
            below = sweep_structure_.get_prev(ending.front());
            while (below != -1 && ends_here(below))
                below = sweep_structure_.get_prev(below);
            above = sweep_structure_.get_next(ending.front());
            while (above != -1 && ends_here(above))
                above = sweep_structure_.get_next(above);
        }
        // The sweep point is moved before the tree changes, so that insertions are ordered at this
        // event's position.
        sweep_comparator_->set_sweep_point(xy);
        sweep_comparator_->clear_intersection();
        for (const int node : ending)
            sweep_structure_.delete_node(node);
        // With the ended segments gone, these two may have become adjacent. When a replacement
        // follows, it stands between them and is compared with each instead.
        if (!replace && below != -1 && above != -1) {
            sweep_comparator_->compare(sweep_structure_, sweep_structure_.get_element(below), above);
            if (take_intersection())
                return true;
        }
        for (const auto& [segment, holder] : starting) {
            int node;
            if (replace) {
                node = sweep_structure_.add_element_at_position(below, above, segment, false);
                // Put in place without comparing, the segment would never
                // meet its neighbours: a path turning across a neighbour
                // between two events would pass for simple.
                for (const int neighbour : { below, above })
                    if (neighbour != -1)
                        sweep_comparator_->compare(sweep_structure_, segment, neighbour);
            } else {
                node = sweep_structure_.add_element(segment, false, -1);
            }
            std::array<int, 2>& held = nodes[std::size_t(shape_.get_vertex_index(holder))];
            // A peak holds two nodes. In a path a, t, b with t on top, segment a is kept at t as
            // its next vertex, and segment t, found from b, is kept at t as its own start.
            held[held[0] == -1 ? 0 : 1] = node;
            if (take_intersection())
                return true;
        }
    }
    return false;
}

} // namespace Vexa_runtimecore::Geometry
