#include "geometry/topology/Ring_orientation_fixer.h"

#include "geometry/base/Point_2D.h"
#include "geometry/errors/geometry_errors.h"
#include "geometry/segments/Line.h"
#include "geometry/topology/Edit_shape.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Vexa_runtimecore::Geometry {

// Orders sweep segments by their x on the sweep line.
class Ring_orientation_fixer::Ring_orientation_test_comparator : public Treap::Comparator
{
public:
    explicit Ring_orientation_test_comparator(Ring_orientation_fixer& fixer)
        : fixer_(fixer)
    { }

    // The element's x is kept between comparisons on one sweep line.
    void forget_last_element() { last_element_ = -1; }

    int compare(const Treap& treap, int element, int node) override
    {
        // The ends are read from the shape and the x computed from them,
        // with no Line loaded for either segment.
        const double y = fixer_.sweep_y_;
        if (element != last_element_) {
            ends_of(element, element_start_, element_end_);
            last_element_ = element;
            last_x_ = Line::line_x_at_y(element_start_, element_end_, y, 0.0);
        }
        Point_2D node_start;
        Point_2D node_end;
        ends_of(treap.get_element(node), node_start, node_end);
        double xa = last_x_;
        double xb = Line::line_x_at_y(node_start, node_end, y, 0.0);
        if (xa == xb) {
            // They meet on the sweep line: compare a little higher up.
            const double upper
                = std::min(std::max(element_start_.y, element_end_.y), std::max(node_start.y, node_end.y));
            double y2 = (y + upper) * 0.5;
            if (y2 == y)
                y2 = upper;
            xa = Line::line_x_at_y(element_start_, element_end_, y2, 0.0);
            xb = Line::line_x_at_y(node_start, node_end, y2, 0.0);
        }
        if (xa < xb)
            return -1;
        if (xb < xa)
            return 1;
        return 0;
    }

private:
    void ends_of(int segment, Point_2D& start, Point_2D& end) const
    {
        const Sweep_segment& ends = fixer_.at_sweep_line(segment);
        start = ends.start;
        end = ends.end;
    }

    Ring_orientation_fixer& fixer_;
    Point_2D element_start_;
    Point_2D element_end_;
    int last_element_ = -1;
    double last_x_ = 0.0;
};

Ring_orientation_fixer::Ring_orientation_fixer(
    Edit_shape& shape, int geometry, const std::vector<int>& sorted_vertices, bool split_self_tangent_rings)
    : shape_(shape)
    , geometry_(geometry)
    , sorted_(sorted_vertices)
    , split_(split_self_tangent_rings)
    , comparator_(std::make_shared<Ring_orientation_test_comparator>(*this))
    , sweep_y_(std::numeric_limits<double>::quiet_NaN())
{
    sweep_.set_comparator(comparator_);
    sweep_.set_balanced(false);
}

Ring_orientation_fixer::~Ring_orientation_fixer() = default;

bool Ring_orientation_fixer::reverse_ring(int path)
{
    const int first = shape_.get_first_vertex(path);
    shape_.reverse_ring_links(first);
    shape_.set_last_vertex(path, shape_.get_prev_vertex(first));
    // The cached area changed sign.
    shape_.set_path_flags(path, shape_.get_path_flags(path) & ~Edit_shape::area_valid);
    if (!reversed_.empty()) {
        char& reversed = reversed_[std::size_t(shape_.get_path_index(path))];
        reversed = !reversed;
    }
    return true;
}

bool Ring_orientation_fixer::fix_ring_orientation()
{
    result_ = split_ && split_self_tangent_rings();
    if (shape_.get_path_count(geometry_) == 1) {
        const int path = shape_.get_first_path(geometry_);
        shape_.set_ring_path(path, true);
        if (shape_.get_path_area(path) < 0.0)
            result_ = reverse_ring(path);
        return result_;
    }
    if (shape_.get_path_count(geometry_) == 0)
        return result_;
    if (face_rings_ && flag_clockwise_face_rings(shape_, geometry_))
        return result_;

    classification_ = shape_.create_path_user_index();
    hole_chain_ = shape_.create_path_user_index();
    try {
        for (int path = shape_.get_first_path(geometry_); path != -1; path = shape_.get_next_path(path))
            shape_.set_path_user_index(path, classification_, unclassified);
        unclassified_ = shape_.get_path_count(geometry_);
        if (!classify_by_lowest_vertices()) {
            load_sweep_vertices();
            sweep();
        }
        order_paths();
    } catch (...) {
        shape_.remove_path_user_index(classification_);
        shape_.remove_path_user_index(hole_chain_);
        throw;
    }
    shape_.remove_path_user_index(classification_);
    shape_.remove_path_user_index(hole_chain_);
    return result_;
}

bool Ring_orientation_fixer::flag_clockwise_face_rings(Edit_shape& shape, int geometry)
{
    if (!every_ring_clockwise(shape, geometry))
        return false;
    for (int path = shape.get_first_path(geometry); path != -1; path = shape.get_next_path(path))
        shape.set_ring_path(path, true);
    return true;
}

bool Ring_orientation_fixer::every_ring_clockwise(Edit_shape& shape, int geometry)
{
    for (int path = shape.get_first_path(geometry); path != -1; path = shape.get_next_path(path))
        if (!(shape.get_path_area(path) > 0.0))
            return false;
    return true;
}

namespace {

// The ring carries on upward or downward through a vertex at height y whose
// neighbours lie at y_prev and y_next: the sweep need not stop there.
bool rises_or_falls_through(double y_prev, double y, double y_next)
{
    return (y_next < y && y_prev > y) || (y_prev < y && y_next > y);
}

} // namespace

bool Ring_orientation_fixer::passes_through_by_links(std::size_t place) const
{
    const Sweep_vertex& v = vertices_[place];
    if (v.next == -1 || v.prev == -1)
        return false;
    return rises_or_falls_through(vertices_[std::size_t(v.prev)].y, v.y, vertices_[std::size_t(v.next)].y);
}

void Ring_orientation_fixer::load_sweep_vertices()
{
    const std::size_t n = sorted_.size();
    // Sized once by the store: grown as the slots came, the table was
    // filled and copied over again at each growth.
    std::vector<int> place_by_slot(std::size_t(shape_.get_slot_count()), -1);
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t slot = std::size_t(shape_.get_vertex_index(sorted_[i]));
        place_by_slot[slot] = int(i);
    }
    // Every vertex of the geometry has a place: walking its rings reads
    // each vertex's links once, its neighbours' places coming with the walk.
    const auto place_of = [&](int vertex) {
        if (vertex == -1)
            return -1;
        const std::size_t slot = std::size_t(shape_.get_vertex_index(vertex));
        const int place = slot < place_by_slot.size() ? place_by_slot[slot] : -1;
        // A vertex missing from the sorted list would leave the sweep blind.
        if (place == -1)
            throw_internal_error();
        return place;
    };
    vertices_ = vertex_table_.reserve(n);
    // With every vertex of the geometry in the list once, as the sweep
    // needs, the walk writes every place; a list of other length leaves
    // places unwritten, which read as zeros.
    std::size_t in_rings = 0;
    for (int path = shape_.get_first_path(geometry_); path != -1; path = shape_.get_next_path(path))
        in_rings += std::size_t(shape_.get_path_size(path));
    if (in_rings != n)
        std::fill_n(vertices_, n, Sweep_vertex {});
    passes_through_.assign(n, 0);
    // A vertex inside its ring's walk has the walk's previous vertex and
    // next vertex for neighbours: whether the ring passes through it is
    // read from the heights the walk holds, at the next vertex, instead of
    // through its neighbours' places afterwards. A ring's first and last
    // vertices have a neighbour the walk reaches later or reached earlier:
    // they are read by their links once the table is whole.
    std::vector<int> ring_ends;
    int rings = 0;
    for (int path = shape_.get_first_path(geometry_); path != -1; path = shape_.get_next_path(path)) {
        const int ring = shape_.get_path_index(path);
        rings = std::max(rings, ring + 1);
        const int first = shape_.get_first_vertex(path);
        int previous = place_of(shape_.get_prev_vertex(first));
        int first_place = -1;
        double y_before_previous = 0.0;
        double y_previous = 0.0;
        int v = first;
        const int size = shape_.get_path_size(path);
        for (int k = 0; k < size; ++k) {
            const int place = place_of(v);
            const int next = shape_.get_next_vertex(v);
            const Point_2D xy = shape_.get_xy(v);
            vertices_[std::size_t(place)]
                = { xy.x, xy.y, k + 1 < size ? -1 : place_of(next), previous, path, ring, -1, -1 };
            if (k > 0)
                vertices_[std::size_t(previous)].next = place;
            else
                first_place = place;
            if (k > 1)
                passes_through_[std::size_t(previous)] = rises_or_falls_through(y_before_previous, y_previous, xy.y);
            y_before_previous = y_previous;
            y_previous = xy.y;
            previous = place;
            v = next;
        }
        if (size > 0) {
            ring_ends.push_back(first_place);
            ring_ends.push_back(previous);
        }
    }
    // A list of other length may have had places written over: every
    // vertex is read by its links then.
    if (in_rings != n) {
        for (std::size_t i = 0; i < n; ++i)
            passes_through_[i] = passes_through_by_links(i);
    } else {
        for (const int place : ring_ends)
            passes_through_[std::size_t(place)] = passes_through_by_links(std::size_t(place));
    }
    reversed_.assign(std::size_t(rings), 0);
    handled_.assign(n, 0);
    events_.clear();
    events_.reserve(n);
    for (std::size_t i = 0; i < n; ++i)
        if (!passes_through_[i])
            events_.push_back(int(i));
}

int Ring_orientation_fixer::next_place(int place) const
{
    const Sweep_vertex& v = vertices_[std::size_t(place)];
    return reversed_[std::size_t(v.ring)] ? v.prev : v.next;
}

int Ring_orientation_fixer::prev_place(int place) const
{
    const Sweep_vertex& v = vertices_[std::size_t(place)];
    return reversed_[std::size_t(v.ring)] ? v.next : v.prev;
}

void Ring_orientation_fixer::sweep()
{
    const std::size_t n = events_.size();
    std::size_t begin = 0;
    for (std::size_t i = 0; i < n && !done_; ++i) {
        const double y = vertices_[std::size_t(events_[i])].y;
        if (y != sweep_y_ && i > begin) {
            process_step(begin, i);
            comparator_->forget_last_element();
            begin = i;
            if (done_)
                break;
        }
        sweep_y_ = y;
    }
    if (!done_ && begin < n)
        process_step(begin, n);
}

void Ring_orientation_fixer::set_piece(int segment, int lower)
{
    // As a step would make it: from the lower end along its ring's links as
    // they are now, to the neighbour above.
    Sweep_segment& piece = segments_[std::size_t(segment)];
    const int next = next_place(lower);
    int first = lower;
    int second = next;
    if (next == -1 || !(vertices_[std::size_t(next)].y > vertices_[std::size_t(lower)].y)) {
        first = prev_place(lower);
        second = lower;
    }
    piece.first = first;
    piece.next = second;
    piece.lower = lower;
    piece.start = vertices_[std::size_t(first)].xy();
    piece.end = vertices_[std::size_t(second)].xy();
}

int Ring_orientation_fixer::new_segment(int first, int next, int& end)
{
    int segment;
    if (!free_segments_.empty()) {
        segment = free_segments_.back();
        free_segments_.pop_back();
    } else {
        segment = int(segments_.size());
        segments_.emplace_back();
    }
    Sweep_segment& chain = segments_[std::size_t(segment)];
    const Point_2D start = vertices_[std::size_t(first)].xy();
    const Point_2D stop = vertices_[std::size_t(next)].xy();
    const int lower = stop.y > start.y ? first : next;
    const int upper = lower == first ? next : first;
    const bool forward = vertices_[std::size_t(lower)].next == upper;
    int last_lower = lower;
    end = upper;
    while (passes_through_[std::size_t(end)]) {
        last_lower = end;
        const Sweep_vertex& v = vertices_[std::size_t(end)];
        end = forward ? v.next : v.prev;
    }
    chain = { first, next, lower, start, stop, last_lower, forward };
    return segment;
}

const Ring_orientation_fixer::Sweep_segment& Ring_orientation_fixer::at_sweep_line(int segment)
{
    // The node is still in the sweep, so its chain reaches above the line:
    // the piece that spans it is the one a step at each vertex passed would
    // have made, every vertex at or below the line having been passed.
    const Sweep_segment& chain = segments_[std::size_t(segment)];
    for (;;) {
        const Sweep_vertex& lower = vertices_[std::size_t(chain.lower)];
        const int upper = chain.forward ? lower.next : lower.prev;
        if (vertices_[std::size_t(upper)].y > sweep_y_ || !passes_through_[std::size_t(upper)])
            break;
        set_piece(segment, upper);
    }
    return chain;
}

int Ring_orientation_fixer::ring_of(int segment) const
{
    return vertices_[std::size_t(segments_[std::size_t(segment)].first)].path;
}

bool Ring_orientation_fixer::rises_along_path(int segment) const
{
    // Read from the links as they are now: the ring may have been reversed
    // since the segment was made. Every piece of a chain gives the same
    // answer, so the piece last taken up will do.
    const int a = segments_[std::size_t(segment)].first;
    const int b = segments_[std::size_t(segment)].next;
    const int from = next_place(a) == b ? a : b;
    const int to = from == a ? b : a;
    return vertices_[std::size_t(to)].y > vertices_[std::size_t(from)].y;
}

bool Ring_orientation_fixer::made_last_piece_before(int segment_a, int segment_b) const
{
    const int a = segments_[std::size_t(segment_a)].last_lower;
    const int b = segments_[std::size_t(segment_b)].last_lower;
    const double ya = vertices_[std::size_t(a)].y;
    const double yb = vertices_[std::size_t(b)].y;
    if (ya != yb)
        return ya < yb;
    // A step carries segments on before it starts new ones.
    const bool carried_a = passes_through_[std::size_t(a)] != 0;
    const bool carried_b = passes_through_[std::size_t(b)] != 0;
    if (carried_a != carried_b)
        return carried_a;
    return a < b;
}

bool Ring_orientation_fixer::insert_rising_segments(int place, int taken_node)
{
    bool any = false;
    const Sweep_vertex& vertex = vertices_[std::size_t(place)];
    const double y = vertex.y;
    const int next = next_place(place);
    const int prev = prev_place(place);
    const bool ring_unclassified = shape_.get_path_user_index(vertex.path, classification_) == unclassified;
    const auto add = [&](int first, int second) {
        int end;
        const int segment = new_segment(first, second, end);
        int node;
        if (taken_node != -1) {
            // The segment continues the one that ended here: same place.
            node = taken_node;
            sweep_.set_element(node, segment);
            taken_node = -1;
        } else {
            node = sweep_.add_element(segment, false, -1);
        }
        Sweep_vertex& at_end = vertices_[std::size_t(end)];
        if (at_end.first_node == -1)
            at_end.first_node = node;
        else
            at_end.second_node = node;
        if (ring_unclassified)
            to_classify_.push_back(node);
        any = true;
    };
    if (next != -1 && vertices_[std::size_t(next)].y > y)
        add(place, next);
    if (prev != -1 && vertices_[std::size_t(prev)].y > y)
        add(prev, place);
    return any;
}

void Ring_orientation_fixer::process_step(std::size_t begin, std::size_t end)
{
    to_classify_.clear();
    for (std::size_t k = begin; k < end; ++k) {
        const int i = events_[k];
        Sweep_vertex& v = vertices_[std::size_t(i)];
        int nodes[2];
        int found = 0;
        for (int* slot : { &v.first_node, &v.second_node }) {
            const int node = *slot;
            if (node == -1)
                continue;
            *slot = -1;
            nodes[found++] = node;
        }
        if (found == 2 && made_last_piece_before(sweep_.get_element(nodes[1]), sweep_.get_element(nodes[0])))
            std::swap(nodes[0], nodes[1]);
        for (int j = 0; j < found; ++j)
            free_segments_.push_back(sweep_.get_element(nodes[j]));
        if (found == 1) {
            if (!insert_rising_segments(i, nodes[0]))
                sweep_.delete_node(nodes[0], -1);
        } else if (found == 2) {
            sweep_.delete_node(nodes[0], -1);
            sweep_.delete_node(nodes[1], -1);
        }
        handled_[std::size_t(i)] = found != 0;
    }
    for (std::size_t k = begin; k < end; ++k) {
        const int i = events_[k];
        if (!handled_[std::size_t(i)])
            insert_rising_segments(i, -1);
    }
    classify();
}

void Ring_orientation_fixer::classify()
{
    for (const int q : to_classify_) {
        if (unclassified_ == 0)
            break;
        if (shape_.get_path_user_index(ring_of(sweep_.get_element(q)), classification_) != unclassified)
            continue;
        int enclosing = -1;
        bool inside = true;
        int start = sweep_.get_first(sweep_.get_default_tree());
        for (int n = sweep_.get_prev(q); n != -1; n = sweep_.get_prev(n)) {
            const int segment = sweep_.get_element(n);
            if (shape_.get_path_user_index(ring_of(segment), classification_) != unclassified) {
                enclosing = ring_of(segment);
                start = sweep_.get_next(n);
                // An exterior ring's left side rises and a hole's falls.
                inside = !rises_along_path(segment);
                break;
            }
        }
        for (int n = start; n != -1; n = sweep_.get_next(n)) {
            const int segment = sweep_.get_element(n);
            const int ring = ring_of(segment);
            if (shape_.get_path_user_index(ring, classification_) == unclassified) {
                if (rises_along_path(segment) != inside)
                    result_ = reverse_ring(ring);
                shape_.set_path_user_index(ring, classification_, inside ? exterior : hole);
                if (!inside) {
                    shape_.set_path_user_index(ring, hole_chain_, shape_.get_path_user_index(enclosing, hole_chain_));
                    shape_.set_path_user_index(enclosing, hole_chain_, ring);
                }
                if (--unclassified_ == 0) {
                    done_ = true;
                    return;
                }
            }
            enclosing = ring;
            inside = !inside;
            if (n == q)
                break;
        }
    }
}

void Ring_orientation_fixer::order_paths()
{
    for (int path = shape_.get_first_path(geometry_); path != -1;) {
        if (shape_.get_path_user_index(path, classification_) != exterior) {
            shape_.set_ring_path(path, false);
            path = shape_.get_next_path(path);
            continue;
        }
        shape_.set_ring_path(path, true);
        int last = path;
        for (int h = shape_.get_path_user_index(path, hole_chain_); h != -1;
             h = shape_.get_path_user_index(h, hole_chain_)) {
            shape_.set_ring_path(h, false);
            shape_.move_path(geometry_, shape_.get_next_path(last), h);
            last = h;
        }
        path = shape_.get_next_path(last);
    }
}

bool Ring_orientation_fixer::split_self_tangent_rings()
{
    int ring_first = -1; // path index: ring to its first grouped vertex
    int vertex_group = -1;
    std::vector<int> group_sizes;
    std::vector<int> rings;
    int prev = -1;
    for (const int v : sorted_) {
        if (prev != -1 && shape_.get_xy(v) == shape_.get_xy(prev)
            && shape_.get_path_from_vertex(v) == shape_.get_path_from_vertex(prev)) {
            if (ring_first == -1) {
                ring_first = shape_.create_path_user_index();
                vertex_group = shape_.create_user_index();
            }
            int group = shape_.get_user_index(prev, vertex_group);
            if (group == -1) {
                group = int(group_sizes.size());
                group_sizes.push_back(1);
                shape_.set_user_index(prev, vertex_group, group);
                const int ring = shape_.get_path_from_vertex(prev);
                if (shape_.get_path_user_index(ring, ring_first) == -1) {
                    shape_.set_path_user_index(ring, ring_first, prev);
                    rings.push_back(ring);
                }
            }
            shape_.set_user_index(v, vertex_group, group);
            ++group_sizes[std::size_t(group)];
        }
        prev = v;
    }
    if (rings.empty())
        return false;

    struct Entry
    {
        int vertex;
        int group;
    };
    std::vector<Entry> stack;
    for (const int ring : rings) {
        const int first_grouped = shape_.get_path_user_index(ring, ring_first);
        stack.assign(1, { first_grouped, shape_.get_user_index(first_grouped, vertex_group) });
        int end = first_grouped;
        for (int u = shape_.get_next_vertex(first_grouped); u != end;) {
            const int group = shape_.get_user_index(u, vertex_group);
            if (group == -1) {
                u = shape_.get_next_vertex(u);
                continue;
            }
            if (stack.empty() || group != stack.back().group) {
                stack.push_back({ u, group });
                u = shape_.get_next_vertex(u);
                continue;
            }
            // The ring comes back to H's position at u: the loop between
            // them becomes a ring of its own.
            const int h = stack.back().vertex;
            const int loop_first = shape_.get_next_vertex(h);
            const int after = shape_.get_next_vertex(u);
            shape_.set_next_vertex(h, after);
            shape_.set_prev_vertex(after, h);
            shape_.set_next_vertex(u, loop_first);
            shape_.set_prev_vertex(loop_first, u);
            bool took_first = false;
            const int new_ring = shape_.insert_path(geometry_, u, shape_.get_first_vertex(ring), &took_first);
            if (took_first)
                shape_.set_first_vertex(ring, after);
            shape_.set_last_vertex(ring, shape_.get_prev_vertex(shape_.get_first_vertex(ring)));
            shape_.set_path_size(ring, shape_.get_path_size(ring) - shape_.get_path_size(new_ring));
            shape_.set_path_flags(ring, shape_.get_path_flags(ring) & ~Edit_shape::area_valid);
            shape_.set_user_index(u, vertex_group, -1);
            if (--group_sizes[std::size_t(group)] == 1) {
                shape_.set_user_index(h, vertex_group, -1);
                stack.pop_back();
            }
            u = after;
            end = h;
        }
    }
    shape_.remove_path_user_index(ring_first);
    shape_.remove_user_index(vertex_group);
    return true;
}

} // namespace Vexa_runtimecore::Geometry
