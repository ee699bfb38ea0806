// The polygon checks of OperatorSimplifyLocalHelper: how rings cross or touch
// at shared vertices, their orientation and order by a sweep upward, and
// the OGC rules on touching rings.
#include "geometry/simplify/OperatorSimplifyLocalHelper.h"

#include "geometry/errors/geometry_errors.h"
#include "geometry/multi_vertex/Multi_path_impl.h"
#include "geometry/segments/Line.h"

#include <algorithm>

namespace Vexa_runtimecore::Geometry {

namespace {

// The quadrant of a direction, counter-clockwise from the positive x axis;
// the zero direction counts as the fourth.
int quadrant(const Point_2D& d)
{
    // Each quadrant takes the axis it starts from and leaves the next one out, so (1, 0) is in the
    // first and (0, 1) in the second. Two nonzero directions in one quadrant are thus less than 90
    // degrees apart.
    if (d.x > 0.0 && d.y >= 0.0)
        return 1;
    if (d.x <= 0.0 && d.y > 0.0)
        return 2;
    if (d.x < 0.0 && d.y <= 0.0)
        return 3;
    return 4;
}

// Negative when a comes first counter-clockwise from the positive x axis;
// parallel directions are equal.
int compare_edge_directions(const Point_2D& a, const Point_2D& b)
{
    const int qa = quadrant(a);
    const int qb = quadrant(b);
    if (qa != qb)
        return qa < qb ? -1 : 1;
    // Within one quadrant the sign of the cross product settles the order: for a = (2, 1) and b =
    // (1, 2) it is 2 * 2 - 1 * 1 = 3, so a comes first. Across a wider angle the sign could
    // mislead, which is why the quadrants are compared before it.
    const double cross = a.x * b.y - a.y * b.x;
    if (cross > 0.0)
        return -1;
    if (cross < 0.0)
        return 1;
    return 0;
}

// One edge seen from the shared point outward, tagged with the vertex it belongs to. The tag is
// the vertex and not the ring, so a ring that meets itself at two vertices is tested like two
// rings.
struct Direction
{
    Point_2D direction;
    int vertex;
};

} // namespace

// Orders the rising edges crossing the sweep row by their x there, ties by
// their x a little higher up.
class OperatorSimplifyLocalHelper::Ring_orientation_test_comparator final : public Treap::Comparator
{
public:
    explicit Ring_orientation_test_comparator(const OperatorSimplifyLocalHelper& helper)
        : helper_(helper)
    { }

    int compare(const Treap& treap, int element, int node) override
    {
        // The treap holds only indexes into edges_, so an edge must be in its slot before its
        // index is compared.
        const Edge& a = helper_.edges_[std::size_t(element)];
        const Edge& b = helper_.edges_[std::size_t(treap.get_element(node))];
        const double y = helper_.sweep_y_;
        const int order = compare_at(a, b, y);
        if (order != 0)
            return order;
        // Edges that share their point on the row are told apart midway to the lower of their two
        // tops, where both still exist: on row 0 with tops at 4 and 10 they are compared at 2. If
        // rounding puts the midpoint back on the row, the lower top itself is used.
        const double upper = std::min(upper_y(a), upper_y(b));
        double halfway = 0.5 * (y + upper);
        if (halfway == y)
            halfway = upper;
        return compare_at(a, b, halfway);
    }

private:
    // A segment keeps the direction of its ring, so an incoming sweep edge, which comes down to
    // its row vertex, has its top at the start and an outgoing one at the end.
    static double upper_y(const Edge& e)
    {
        return e.incoming ? e.segment->get_start_xy().y : e.segment->get_end_xy().y;
    }

    // No sweep edge is horizontal, since sweep_ring_row adds one only when its other end is
    // strictly higher, so each has a single x at a given y.
    static int compare_at(const Edge& a, const Edge& b, double y)
    {
        const double xa = a.segment->x_at_y(y, a.segment->get_start_xy().x);
        const double xb = b.segment->x_at_y(y, b.segment->get_start_xy().x);
        return xa < xb ? -1 : (xa > xb ? 1 : 0);
    }

    const OperatorSimplifyLocalHelper& helper_;
};

// Steps back around the ring: the path end is one past the last vertex, so in a ring of vertices 4
// to 7 the one before 4 is 7.
int OperatorSimplifyLocalHelper::previous_vertex(int v) const
{
    const Multi_path_impl& mp = multi_path();
    const int p = vertex_path_[std::size_t(v)];
    return v == mp.get_path_start(p) ? mp.get_path_end(p) - 1 : v - 1;
}

// The counterpart of previous_vertex: after the last vertex of a ring comes its first, 7 being
// followed by 4 in a ring of 4 to 7.
int OperatorSimplifyLocalHelper::next_vertex(int v) const
{
    const Multi_path_impl& mp = multi_path();
    const int p = vertex_path_[std::size_t(v)];
    return v == mp.get_path_end(p) - 1 ? mp.get_path_start(p) : v + 1;
}

// Gathers runs of equal vertices from the events and tests each run of two or more. This relies on
// prepare_events placing equal points next to each other, because a vertex is compared only with
// the last one of the current run.
bool OperatorSimplifyLocalHelper::check_vertex_crossings()
{
    prepare_events();
    std::vector<int> group;
    for (const int event : events_) {
        // An event is twice the vertex index plus a low bit, and the even one is taken so that a
        // vertex counts once: 14 stands for vertex 7, while 15 is skipped.
        if ((event & 1) != 0)
            continue;
        const int v = event >> 1;
        if (!group.empty() && xy(v) == xy(group.back())) {
            group.push_back(v);
            continue;
        }
        if (group.size() >= 2 && !check_crossing_group(group))
            return false;
        group.assign(1, v);
    }
    // No later vertex closes the last run, so it is tested here.
    return group.size() < 2 || check_crossing_group(group);
}

bool OperatorSimplifyLocalHelper::check_crossing_group(const std::vector<int>& group)
{
    const Multi_path_impl& mp = multi_path();
    std::vector<Direction> edges;
    edges.reserve(2 * group.size());
    for (const int v : group) {
        const int previous = previous_vertex(v);
        // The segment before a vertex is stored under the previous vertex. Both must be straight,
        // because the directions below are taken from the end points alone.
        if (mp.segment_type(previous) != Multi_path_impl::line_segment
            || mp.segment_type(v) != Multi_path_impl::line_segment)
            throw_internal_error();
        const Point_2D at = xy(v);
        edges.push_back({ xy(previous) - at, v });
        edges.push_back({ xy(next_vertex(v)) - at, v });
    }
    std::stable_sort(edges.begin(), edges.end(),
        [](const Direction& a, const Direction& b) { return compare_edge_directions(a.direction, b.direction) < 0; });
    // Around a vertex where rings only touch, each ring's two edges can be
    // paired off as neighbours, innermost pairs first; edges that remain
    // alternate between rings, which cross there.
    for (bool removed = true; removed;) {
        // With directions tagged v w w v, the inner w pair goes first, then the two v meet and go
        // too: the rings only touch. With v w v w no neighbours match, all four stay and the test
        // fails.
        removed = false;
        for (std::size_t i = 0; i + 1 < edges.size();) {
            if (edges[i].vertex == edges[i + 1].vertex) {
                edges.erase(edges.begin() + std::ptrdiff_t(i), edges.begin() + std::ptrdiff_t(i + 2));
                removed = true;
                // Stepping back tests the two edges that the removal has just brought together.
                if (i > 0)
                    --i;
            } else {
                ++i;
            }
        }
    }
    // Each vertex adds two edges and they leave in pairs, so a remainder has at least two and
    // edges[1] exists.
    if (!edges.empty())
        return fail(5, edges[0].vertex, edges[1].vertex);
    return true;
}

// Lines are recycled from edges that have left the sweep, with both ends overwritten, so the pool
// saves an allocation for most of a long sweep.
std::shared_ptr<Line> OperatorSimplifyLocalHelper::pooled_line(const Point_2D& from, const Point_2D& to)
{
    std::shared_ptr<Line> line;
    if (line_pool_.empty()) {
        line = std::make_shared<Line>();
    } else {
        line = std::move(line_pool_.back());
        line_pool_.pop_back();
    }
    line->set_start_xy(from.x, from.y);
    line->set_end_xy(to.x, to.y);
    return line;
}

// Puts one rising edge into the sweep and returns its treap node. The row vertex is the lower end;
// from and to keep the ring's direction, and incoming tells that the ring runs down this edge to
// the vertex.
int OperatorSimplifyLocalHelper::add_sweep_edge(int vertex, int from, int to, bool incoming)
{
    Edge edge { pooled_line(xy(from), xy(to)), vertex, vertex_path_[std::size_t(vertex)], incoming };
    int id;
    if (free_edges_.empty()) {
        id = int(edges_.size());
        edges_.push_back(std::move(edge));
    } else {
        id = free_edges_.back();
        free_edges_.pop_back();
        edges_[std::size_t(id)] = std::move(edge);
    }
    // The edge is stored before its index goes into the treap, since the comparator looks it up in
    // edges_ during insertion.
    const int node = treap_.add_element(id, false, -1);
    // The edge leaves the sweep at its upper end.
    const int upper = incoming ? from : to;
    // A vertex has two edges in its ring, so at most two can end there from below and two slots
    // are enough.
    if (first_node_[std::size_t(upper)] == -1)
        first_node_[std::size_t(upper)] = node;
    else
        second_node_[std::size_t(upper)] = node;
    // Only edges of rings without a class yet are queued for classify_from.
    if (ring_class_[std::size_t(edges_[std::size_t(id)].path)] == 0)
        new_nodes_.push_back(node);
    return node;
}

// Returns 0 for a failure, 1 when only the order of the rings is wrong and 2 when all is well.
// Areas are checked first, then a sweep confirms that each ring's orientation fits its nesting.
int OperatorSimplifyLocalHelper::check_ring_orientation()
{
    const Multi_path_impl& mp = multi_path();
    const int rings = mp.get_path_count();
    // Written as a negation so that a NaN area fails as well.
    if (!(mp.calculate_area_2D() > 0.0)) {
        fail(6, rings == 1 ? 1 : -1, -1);
        return 0;
    }
    // A lone ring of positive area is an exterior ring and needs no sweep.
    if (rings == 1) {
        if (!ogc_)
            return 2;
        return check_ogc_touches() ? 2 : 0;
    }

    // Area pass: a hole follows the last exterior ring before it and must
    // be smaller than it.
    ring_class_.assign(std::size_t(rings), 0);
    // With areas 10, -3, 5 and -6, ring 1 is assigned to ring 0 and ring 3 to ring 2, but ring 3
    // fails with reason 7 because 6 exceeds 5. Exterior rings keep -1.
    ring_exterior_.assign(std::size_t(rings), -1);
    int exterior = -1;
    double exterior_area = 0.0;
    for (int p = 0; p < rings; ++p) {
        const double area = mp.calculate_ring_area_2D(p);
        if (area > 0.0) {
            exterior = p;
            exterior_area = area;
        } else if (area == 0.0) {
            fail(6, p, -1);
            return 0;
        } else {
            if (exterior == -1 || -area > exterior_area) {
                fail(7, p, -1);
                // Outside the OGC rules a wrong order is only noted and the sweep goes on, as it
                // may still find a wrong orientation, which is worse.
                if (ogc_)
                    return 0;
            }
            ring_exterior_[std::size_t(p)] = exterior;
        }
    }

    // Ring sweep: rows of vertices of equal y, upward, until every ring is
    // classified by the edges to its left.
    prepare_events();
    const int n = impl_.get_point_count();
    first_node_.assign(std::size_t(n), -1);
    second_node_.assign(std::size_t(n), -1);
    unresolved_rings_ = rings;
    treap_.set_comparator(std::make_shared<Ring_orientation_test_comparator>(*this));
    std::vector<int> row;
    double row_y = 0.0;
    for (const int event : events_) {
        if ((event & 1) != 0)
            continue;
        const int v = event >> 1;
        const double y = xy(v).y;
        if (!row.empty() && y != row_y) {
            // The row height must be set before the row is swept, because the comparator reads it
            // on each insertion.
            sweep_y_ = row_y;
            if (!sweep_ring_row(row))
                return 0;
            row.clear();
            if (unresolved_rings_ == 0)
                break;
        }
        row.push_back(v);
        row_y = y;
    }
    // The last row has no higher vertex after it to trigger its sweep.
    if (unresolved_rings_ > 0 && !row.empty()) {
        sweep_y_ = row_y;
        if (!sweep_ring_row(row))
            return 0;
    }

    if (ogc_) {
        if (report_.reason != 0)
            return 0;
        return check_ogc_touches() ? 2 : 0;
    }
    // Wrong orientation has already returned 0, so a reason left here is a misplaced hole.
    return report_.reason != 0 ? 1 : 2;
}

// Moves the sweep past one row in three steps: edges that end here leave, edges that rise from
// here enter, and then new rings are classified. Classification waits for the whole row, since it
// depends on all edges to the left.
bool OperatorSimplifyLocalHelper::sweep_ring_row(const std::vector<int>& row)
{
    const Multi_path_impl& mp = multi_path();
    // Ending edges leave before any new one enters. They have no part above the row, so ties with
    // them could not be settled higher up.
    for (const int v : row) {
        for (int* slot : { &first_node_[std::size_t(v)], &second_node_[std::size_t(v)] }) {
            if (*slot == -1)
                continue;
            // The index is read before its node is deleted; afterwards the line and the slot are
            // free for add_sweep_edge to use again.
            const int id = treap_.get_element(*slot);
            treap_.delete_node(*slot, -1);
            line_pool_.push_back(std::move(edges_[std::size_t(id)].segment));
            free_edges_.push_back(id);
            *slot = -1;
        }
    }
    for (const int v : row) {
        const int previous = previous_vertex(v);
        const int next = next_vertex(v);
        if (mp.segment_type(previous) != Multi_path_impl::line_segment
            || mp.segment_type(v) != Multi_path_impl::line_segment)
            throw_internal_error();
        const double y = xy(v).y;
        // The strict comparisons keep horizontal edges out; the edges next to them carry the ring
        // on.
        if (xy(previous).y > y)
            add_sweep_edge(v, previous, v, true);
        if (xy(next).y > y)
            add_sweep_edge(v, v, next, false);
    }
    for (const int node : new_nodes_) {
        // An earlier call may have classified this ring while walking to its own node.
        if (ring_class_[std::size_t(edges_[std::size_t(treap_.get_element(node))].path)] != 0)
            continue;
        if (!classify_from(node)) {
            new_nodes_.clear();
            return false;
        }
        if (unresolved_rings_ == 0)
            break;
    }
    new_nodes_.clear();
    return true;
}

// Classifies rings up to the given node by walking the row from left to right. It starts after the
// nearest edge of a classified ring, or at the leftmost edge, and turns from outside to inside or
// back at each edge.
bool OperatorSimplifyLocalHelper::classify_from(int node)
{
    int left = treap_.get_prev(node);
    while (left != -1 && ring_class_[std::size_t(edges_[std::size_t(treap_.get_element(left))].path)] == 0)
        left = treap_.get_prev(left);
    int current_exterior = -1;
    bool outside = true;
    int start;
    if (left != -1) {
        const Edge& edge = edges_[std::size_t(treap_.get_element(left))];
        // A hole hands over the exterior ring that the area pass gave it, so holes further right
        // are compared with that ring.
        current_exterior = ring_class_[std::size_t(edge.path)] == 1 ? edge.path : ring_exterior_[std::size_t(edge.path)];
        // Right of a rising edge is inside its ring, right of a falling one
        // outside.
        outside = edge.incoming;
        start = treap_.get_next(left);
    } else {
        start = treap_.get_first(treap_.get_default_tree());
    }
    for (int m = start; m != -1; m = treap_.get_next(m)) {
        const Edge& edge = edges_[std::size_t(treap_.get_element(m))];
        const int ring = edge.path;
        if (ring_class_[std::size_t(ring)] == 0) {
            // From outside, a new ring must start with a rising edge, from inside with a falling
            // one. For a square from x = 0 to 10 with a hole from 3 to 6, the edges at 0, 3, 6 and
            // 10 rise, fall, rise and fall.
            if (outside == edge.incoming)
                return fail(6, ring, -1);
            ring_class_[std::size_t(ring)] = outside ? 1 : 2;
            // The hole must lie in the exterior ring that precedes it in the ring order. Only the
            // first misplaced one is reported.
            if (!outside && report_.reason == 0 && current_exterior != ring_exterior_[std::size_t(ring)]) {
                fail(7, ring, -1);
                if (ogc_)
                    return false;
            }
            if (--unresolved_rings_ == 0)
                return true;
        }
        if (ring_class_[std::size_t(ring)] == 1)
            current_exterior = ring;
        outside = !outside;
        if (m == node)
            break;
    }
    return true;
}

// Fails when a ring touches itself at a vertex, or when rings of one polygon touch so that they
// form a closed chain.
bool OperatorSimplifyLocalHelper::check_ogc_touches()
{
    prepare_events();
    const Multi_path_impl& mp = multi_path();
    const int rings = mp.get_path_count();
    // Rings of one polygon with holes share its number; other rings -1.
    std::vector<int> polygon_of(std::size_t(rings), -1);
    int polygons = 0;
    for (int p = 0; p < rings; ++p) {
        if (mp.calculate_ring_area_2D(p) <= 0.0)
            continue;
        int q = p + 1;
        while (q < rings && mp.calculate_ring_area_2D(q) < 0.0)
            ++q;
        // Areas 10, -2, -1 and 5 give rings 0 to 2 the number 0, while ring 3 has no hole and
        // stays at -1, so its touches with other rings are ignored.
        if (q > p + 1)
            std::fill(polygon_of.begin() + p, polygon_of.begin() + q, polygons);
        ++polygons;
    }

    struct Touch
    {
        Point_2D xy;
        int ring;
    };
    std::vector<Touch> touches;
    int previous = -1;
    bool previous_recorded = false;
    for (const int event : events_) {
        if ((event & 1) != 0)
            continue;
        const int v = event >> 1;
        bool recorded = false;
        if (previous != -1 && xy(v) == xy(previous)) {
            const int ring = vertex_path_[std::size_t(v)];
            const int previous_ring = vertex_path_[std::size_t(previous)];
            if (ring == previous_ring)
                return fail(9, v, previous);
            if (polygon_of[std::size_t(ring)] != -1 && polygon_of[std::size_t(ring)] == polygon_of[std::size_t(previous_ring)]) {
                // The previous vertex is added only if its own comparison did not add it, so three
                // rings of one polygon meeting at a point give three touches and not four.
                if (!previous_recorded)
                    touches.push_back({ xy(previous), previous_ring });
                touches.push_back({ xy(v), ring });
                recorded = true;
            }
        }
        previous = v;
        previous_recorded = recorded;
    }
    if (touches.empty())
        return true;

    // A graph of rings and touch points: a cycle in it encloses part of a
    // polygon's interior apart from the rest.
    std::vector<std::vector<int>> adjacent(static_cast<std::size_t>(rings));
    // Ring nodes come first and point nodes follow: with 3 rings the first touch point is node 3.
    // Two rings that touch at two points form a cycle through both, whereas three rings at one
    // point form a star without one.
    for (std::size_t i = 0; i < touches.size();) {
        std::size_t j = i;
        const int point_node = int(adjacent.size());
        adjacent.emplace_back();
        for (; j < touches.size() && touches[j].xy == touches[i].xy; ++j) {
            adjacent[std::size_t(point_node)].push_back(touches[j].ring);
            adjacent[std::size_t(touches[j].ring)].push_back(point_node);
        }
        i = j;
    }
    std::vector<char> visited(adjacent.size(), 0);
    std::vector<std::pair<int, int>> stack; // node, the node it was reached from
    // Each point node is joined to a ring, so starting from rings reaches every part of the graph.
    for (int r = 0; r < rings; ++r) {
        if (visited[std::size_t(r)] || adjacent[std::size_t(r)].empty())
            continue;
        stack.assign(1, { r, -1 });
        visited[std::size_t(r)] = 1;
        while (!stack.empty()) {
            const auto [node, from] = stack.back();
            stack.pop_back();
            for (const int next : adjacent[std::size_t(node)]) {
                // The link back to where the node was reached from is no cycle.
                if (next == from)
                    continue;
                // A second way to a visited node closes a cycle. Links join a ring to a point, so
                // either next or node is a ring that can be reported.
                if (visited[std::size_t(next)])
                    return fail(10, next < rings ? next : node, -1);
                visited[std::size_t(next)] = 1;
                stack.push_back({ next, node });
            }
        }
    }
    return true;
}

} // namespace Vexa_runtimecore::Geometry
