/*
 * Repairs polygon rings along the four lines of a clip rectangle. It splits overlapping edges on
 * each line, lists the vertices lying on a line, cancels edges that cover the same stretch in
 * opposite directions by relinking vertices, and finally traces the vertex cycles to form rings
 * again. While edges are being cancelled, ring membership, sizes and first vertices go stale, and
 * only the links between vertices describe the shape. The stages share the list of boundary
 * vertices, where a user index on each vertex gives its slot and a vertex that is cut out leaves
 * -1.
 */
#pragma once

#include "geometry/base/Envelope_2D.h"
#include "geometry/base/Point_2D.h"
#include "geometry/containers/Inline_array.h"

#include <algorithm>
#include <vector>

namespace Vexa_runtimecore::Geometry {

// The repair of a clipped polygon's edges along the sides of the clip
// rectangle: overlapping side edges are split so that they share vertices,
// edges that run back and forth along a side and zero-width spikes are cut
// out, and the rings are formed again from the vertex cycles. Written once
// over the store of the rings, so that the Edit_shape of the general clip
// and the linked flat rings of the fast one (Linked_rings) are repaired by
// the same steps: the store offers the Edit_shape's vertex, ring and user
// index operations under their names and with their effects.
template <class Store>
class Boundary_repair
{
public:
    Boundary_repair(Store& shape, int geometry, const Envelope_2D& envelope)
        : shape_(shape)
        , geometry_(geometry)
        , envelope_(envelope)
    { }

    // The order of the stages matters. Splitting comes first, because only edges with equal ends
    // can be paired later and because the vertices it inserts must be in the boundary list. The
    // boundary index has to last until rebuild_rings is done, which uses it to tell boundary
    // vertices from the rest.
    void fix_boundary()
    {
        // Halving the position in this array gives the ordinate: entries 0 and 1 are lines of
        // constant x, entries 2 and 3 lines of constant y.
        const double values[4] = { envelope_.xmin, envelope_.xmax, envelope_.ymin, envelope_.ymax };
        for (int l = 0; l < 4; ++l)
            split_boundary_overlaps(values[l], l / 2);

        boundary_index_ = shape_.create_user_index();
        boundary_vertices_.resize(0);
        for (int ring = shape_.get_first_path(geometry_); ring != -1; ring = shape_.get_next_path(ring)) {
            int vertex = shape_.get_first_vertex(ring);
            for (int i = 0, n = shape_.get_path_size(ring); i < n; ++i) {
                // A corner vertex lies on two lines; stopping at the first match lists it once, so
                // that it has a single slot.
                bool on_side_line = false;
                for (int l = 0; l < 4 && !on_side_line; ++l)
                    on_side_line = on_line(vertex, values[l], l / 2);
                if (on_side_line) {
                    if (boundary_vertices_.size() == 10)
                        boundary_vertices_.reserve(100);
                    shape_.set_user_index(vertex, boundary_index_, boundary_vertices_.size());
                    boundary_vertices_.push_back(vertex);
                }
                vertex = shape_.get_next_vertex(vertex);
            }
        }
        for (int l = 0; l < 4; ++l)
            remove_boundary_doubles(values[l], l / 2);
        rebuild_rings();
        shape_.remove_user_index(boundary_index_);
        boundary_index_ = -1;
    }

    // Line x = value (ordinate 0) or y = value (ordinate 1).
    void split_boundary_overlaps(double value, int ordinate);
    void remove_boundary_doubles(double value, int ordinate);
    // Takes a vertex about to be removed off every working list.
    void forget_vertex(int vertex);
    void rebuild_rings();

private:
    // Splitting exactly at an edge's end would insert nothing: the
    // parameter is pulled just inside, and the new vertex then set exactly.
    static constexpr double smallest_parameter = 2.220446049250313e-16;
    static constexpr double largest_parameter = 0.9999999999999998;

    // The comparison is exact, with no tolerance, so vertices made on a line must be given the
    // side's value itself.
    bool on_line(int vertex, double value, int ordinate) const
    {
        const Point_2D xy = shape_.get_xy(vertex);
        return (ordinate == 0 ? xy.x : xy.y) == value;
    }
    // Along the line: by y, then x.
    int compare_on_line(int a, int b) const { return Point_2D::compare(shape_.get_xy(a), shape_.get_xy(b)); }
    int line_vertices(double value, int ordinate, Inline_array<int, 256>& vertices) const;

    // Held by reference, so the store must outlive this object; the envelope is a copy.
    Store& shape_;
    int geometry_;
    Envelope_2D envelope_;
    int boundary_index_ = -1;
    Inline_array<int, 10> boundary_vertices_;
    // Position of a vertex in the sorted per-line list, while one is worked.
    int line_index_ = -1;
    // A vertex that is cut leaves -1 in its slot and nothing is shifted, so the group bounds and
    // the slots stored on vertices stay right during a pass.
    Inline_array<int, 256> line_list_;
};

// Splits each edge on the line at every listed position strictly inside it, so that afterwards two
// edges on the line either cover the same stretch or share no more than an end. With edges 0 to 10
// and 4 to 6, the first becomes 0 to 4, 4 to 6 and 6 to 10.
template <class Store>
void Boundary_repair<Store>::split_boundary_overlaps(double value, int ordinate)
{
    // Both ends of every edge along the line, once each.
    Inline_array<int, 256> vertices;
    // A vertex between two edges on the line is met twice, as the end of one and the start of the
    // other; the mark, which reads -1 until set, keeps it to one entry.
    const int mark = shape_.create_user_index();
    for (int ring = shape_.get_first_path(geometry_); ring != -1; ring = shape_.get_next_path(ring)) {
        int vertex = shape_.get_first_vertex(ring);
        for (int i = 0, n = shape_.get_path_size(ring); i < n; ++i) {
            const int next = shape_.get_next_vertex(vertex);
            if (on_line(vertex, value, ordinate) && on_line(next, value, ordinate)) {
                for (const int v : { vertex, next }) {
                    if (shape_.get_user_index(v, mark) == -1) {
                        shape_.set_user_index(v, mark, 1);
                        vertices.push_back(v);
                    }
                }
            }
            vertex = next;
        }
    }
    shape_.remove_user_index(mark);
    // A split needs the two ends of an edge and a third vertex between them.
    if (vertices.size() < 3)
        return;

    // The distinct positions along the line, ascending.
    const int along = 1 - ordinate;
    std::vector<double> positions;
    positions.reserve(std::size_t(vertices.size()));
    for (int i = 0; i < vertices.size(); ++i) {
        const Point_2D xy = shape_.get_xy(vertices[i]);
        positions.push_back(along == 0 ? xy.x : xy.y);
    }
    std::sort(positions.begin(), positions.end());
    positions.erase(std::unique(positions.begin(), positions.end()), positions.end());

    std::vector<double> parameters;
    std::vector<double> at;
    for (int i = 0; i < vertices.size(); ++i) {
        const int start = vertices[i];
        const int end = shape_.get_next_vertex(start);
        // An edge is handled from its start vertex only, so it comes up once. A vertex whose
        // outgoing edge leaves the line has served its purpose by giving a position.
        if (end == -1 || !on_line(end, value, ordinate))
            continue;
        const Point_2D a = shape_.get_xy(start);
        const Point_2D b = shape_.get_xy(end);
        const double from = along == 0 ? a.x : a.y;
        const double to = along == 0 ? b.x : b.y;
        const double low = std::min(from, to);
        const double high = std::max(from, to);
        // upper_bound steps past low and lower_bound stops at high, leaving the strictly inner
        // positions. For positions 0, 4, 6, 10 and an edge from 10 to 0 these are 4 and 6;
        // reversed to 6 and 4, they give the parameters 0.4 and 0.6.
        auto first = std::upper_bound(positions.begin(), positions.end(), low);
        auto last = std::lower_bound(positions.begin(), positions.end(), high);
        // A zero-length edge also ends here, so the division by to - from below never meets zero.
        if (first >= last)
            continue;
        at.assign(first, last);
        if (to < from)
            std::reverse(at.begin(), at.end());
        parameters.resize(at.size());
        for (std::size_t k = 0; k < at.size(); ++k) {
            double t = (at[k] - from) / (to - from);
            if (t == 0.0)
                t = smallest_parameter;
            else if (t == 1.0)
                t = largest_parameter;
            parameters[k] = t;
        }
        shape_.split_segment_at_parameters(start, parameters.data(), int(parameters.size()));
        int added = shape_.get_next_vertex(start);
        // The exact coordinates replace the interpolated ones, since a rounding error would make
        // on_line miss the vertex or keep it from matching its partner's position. The test
        // against end keeps that vertex from being moved if fewer vertices were inserted than
        // asked for.
        for (std::size_t k = 0; k < at.size() && added != end; ++k) {
            if (along == 0)
                shape_.set_xy(added, at[k], value);
            else
                shape_.set_xy(added, value, at[k]);
            added = shape_.get_next_vertex(added);
        }
    }
}

// Collects the surviving boundary vertices on the line that have at least one neighbour on it too,
// so a vertex that merely touches the line is left out. Sorting puts vertices of equal position
// next to each other, which the grouping in remove_boundary_doubles depends on; their order within
// such a run is arbitrary.
template <class Store>
int Boundary_repair<Store>::line_vertices(double value, int ordinate, Inline_array<int, 256>& vertices) const
{
    vertices.resize(0);
    for (int i = 0; i < boundary_vertices_.size(); ++i) {
        const int vertex = boundary_vertices_[i];
        if (vertex == -1 || !on_line(vertex, value, ordinate))
            continue;
        const int next = shape_.get_next_vertex(vertex);
        const int prev = shape_.get_prev_vertex(vertex);
        if ((next != -1 && on_line(next, value, ordinate)) || (prev != -1 && on_line(prev, value, ordinate)))
            vertices.push_back(vertex);
    }
    std::sort(
        vertices.data(), vertices.data() + vertices.size(), [this](int a, int b) { return compare_on_line(a, b) < 0; });
    return vertices.size();
}

// Cancels edges on the line that run over the same stretch in opposite directions, one group of
// equal positions at a time. A cut gives vertices new neighbours, which can create a pair or a
// spike in a group already passed, so the line is listed and sorted again until a pass changes
// nothing. Each change cuts out two vertices, so the loop comes to an end.
template <class Store>
void Boundary_repair<Store>::remove_boundary_doubles(double value, int ordinate)
{
    line_index_ = shape_.create_user_index();
    // Forward means growing x on a horizontal line and growing y on a vertical one, so each
    // stretch is examined from its lower end.
    const auto forward = [this](int from, int to) { return compare_on_line(to, from) > 0; };
    const auto along_line = [&](int v) { return v != -1 && on_line(v, value, ordinate); };
    Inline_array<int, 256> group_ends;
    bool changed = true;
    while (changed) {
        changed = false;
        const int count = line_vertices(value, ordinate, line_list_);
        // The groups of one position, taken before anything is removed.
        group_ends.resize(0);
        for (int i = 0; i < count; ++i) {
            // Vertices that dropped out of the list may keep a slot number from an earlier pass,
            // which is why forget_vertex compares the slot's content before clearing it.
            shape_.set_user_index(line_list_[i], line_index_, i);
            // Each entry is one past its group's last index: positions 2, 2, 5, 7, 7 give 2, 3, 5.
            if (i + 1 == count || compare_on_line(line_list_[i], line_list_[i + 1]) != 0)
                group_ends.push_back(i + 1);
        }
        // The step makes the finished group's end the next group's start before g moves on.
        for (int g = 0, group = 0; g < group_ends.size(); group = group_ends[g++]) {
            const int group_end = group_ends[g];
            bool group_changed = true;
            while (group_changed) {
                group_changed = false;
                // The scan stops at the first change and begins again at the head of the group,
                // because the cut may have altered the neighbours of vertices already looked at.
                for (int i = group; i < group_end && !group_changed; ++i) {
                    const int vertex = line_list_[i];
                    if (vertex == -1)
                        continue;
                    const int prev = shape_.get_prev_vertex(vertex);
                    const int next = shape_.get_next_vertex(vertex);
                    // A zero-width spike: out along the line and straight back.
                    if (prev != vertex && next != vertex && along_line(prev) && along_line(next)
                        && compare_on_line(prev, next) == 0 && compare_on_line(prev, vertex) != 0) {
                        // With prev, vertex and next at 3, 8 and 3, the last two go and prev
                        // stands for both visits to 3. forget_vertex reads the vertex's ring and
                        // user indices, so it runs before the vertex is detached.
                        forget_vertex(vertex);
                        forget_vertex(next);
                        shape_.detach_vertex(vertex, false);
                        shape_.detach_vertex(next, false);
                        group_changed = true;
                        continue;
                    }
                    // An edge running forward paired with one of the group
                    // arriving back over the same stretch: both are cut out,
                    // the rings joined across them.
                    if (!along_line(next) || !forward(vertex, next))
                        continue;
                    for (int j = group; j < group_end; ++j) {
                        const int second = line_list_[j];
                        if (second == -1 || second == vertex)
                            continue;
                        // The partner edge runs from second_prev to second, with its ends at the
                        // positions of next and vertex. If second_prev is next itself, the path
                        // goes out and straight back, which is left to the spike test when next is
                        // the vertex examined.
                        const int second_prev = shape_.get_prev_vertex(second);
                        if (second_prev == next || !along_line(second_prev) || !forward(second, second_prev)
                            || compare_on_line(second_prev, next) != 0)
                            continue;
                        // Exchanges the successors of vertex and second_prev. If both edges lie on
                        // one cycle it falls into two; if they lie on two cycles these merge into
                        // one. Each link now joins two vertices at the same position, so second
                        // and second_prev are duplicates and can be cut.
                        shape_.set_next_vertex(vertex, second);
                        shape_.set_prev_vertex(second, vertex);
                        shape_.set_next_vertex(second_prev, next);
                        shape_.set_prev_vertex(next, second_prev);
                        forget_vertex(second);
                        forget_vertex(second_prev);
                        shape_.detach_vertex(second, false);
                        shape_.detach_vertex(second_prev, false);
                        group_changed = true;
                        break;
                    }
                }
                changed = changed || group_changed;
            }
        }
    }
    shape_.remove_user_index(line_index_);
    line_index_ = -1;
}

template <class Store>
void Boundary_repair<Store>::forget_vertex(int vertex)
{
    // The slot is cleared only if it still holds this vertex, as the number may be unset or left
    // from an earlier pass.
    if (line_index_ != -1) {
        const int i = shape_.get_user_index(vertex, line_index_);
        if (i >= 0 && i < line_list_.size() && line_list_[i] == vertex)
            line_list_[i] = -1;
    }
    if (boundary_index_ != -1) {
        const int i = shape_.get_user_index(vertex, boundary_index_);
        if (i >= 0 && i < boundary_vertices_.size() && boundary_vertices_[i] == vertex)
            boundary_vertices_[i] = -1;
    }
    // No other vertex is promoted to first, because the ring's vertices may by now lie on
    // different cycles; rebuild_rings reads -1 as a ring to be unlinked.
    const int ring = shape_.get_path_from_vertex(vertex);
    if (ring != -1 && shape_.get_first_vertex(ring) == vertex) {
        shape_.set_first_vertex(ring, -1);
        shape_.set_last_vertex(ring, -1);
    }
}

// Gives every cycle of next links a ring of its own. A ring whose first vertex is off the boundary
// and not yet claimed is kept and takes that vertex's cycle; the other rings are unlinked, and
// their cycles are found again from the boundary vertices, at least one of which survives on each
// cycle that was cut.
template <class Store>
void Boundary_repair<Store>::rebuild_rings()
{
    const int ring_of = shape_.create_user_index();
    const auto is_boundary = [this](int vertex) { return shape_.get_user_index(vertex, boundary_index_) != -1; };
    // The ring's cycle becomes the ring; one of 2 vertices or fewer goes.
    const auto claim = [&](int ring, int first) {
        int count = 0;
        int vertex = first;
        // The walk ends only on returning to first, so the links must form a closed cycle through
        // it.
        do {
            shape_.set_user_index(vertex, ring_of, ring);
            shape_.set_path_to_vertex(vertex, ring);
            ++count;
            vertex = shape_.get_next_vertex(vertex);
        } while (vertex != first);
        shape_.set_first_vertex(ring, first);
        shape_.set_last_vertex(ring, shape_.get_prev_vertex(first));
        shape_.set_path_size(ring, count);
        shape_.set_path_flags(ring, (shape_.get_path_flags(ring) | Store::closed_path) & ~Store::area_valid);
        if (count > 2)
            return;
        // Forgetting the vertices clears their boundary slots, so the last loop does not start
        // another ring from a cycle that has been dropped.
        vertex = first;
        for (int i = 0; i < count; ++i) {
            forget_vertex(vertex);
            vertex = shape_.get_next_vertex(vertex);
        }
        // forget_vertex has cleared the ring's first vertex, so it is put back before the ring is
        // removed.
        shape_.set_first_vertex(ring, first);
        shape_.remove_path(ring);
    };

    for (int i = 0; i < boundary_vertices_.size(); ++i) {
        if (boundary_vertices_[i] != -1)
            shape_.set_path_to_vertex(boundary_vertices_[i], -1);
    }
    for (int ring = shape_.get_first_path(geometry_); ring != -1;) {
        // Read beforehand, since the ring may be unlinked or removed below.
        const int next = shape_.get_next_path(ring);
        const int first = shape_.get_first_vertex(ring);
        // The first vertex may have been cut out, may lie on the boundary and so be reached from
        // the list below, or may already belong to an earlier ring's cycle after a merge.
        if (first == -1 || is_boundary(first) || shape_.get_user_index(first, ring_of) != -1)
            shape_.unlink_path(ring);
        else
            claim(ring, first);
        ring = next;
    }
    for (int i = 0; i < boundary_vertices_.size(); ++i) {
        const int vertex = boundary_vertices_[i];
        // One boundary vertex claims its whole cycle, so the cycle's other entries in the list are
        // passed over here.
        if (vertex == -1 || shape_.get_user_index(vertex, ring_of) != -1)
            continue;
        const int ring = shape_.insert_path(geometry_, vertex, -1, nullptr);
        claim(ring, vertex);
    }
    shape_.remove_user_index(ring_of);

    // Rings have been split, merged and dropped, so the geometry's totals are summed afresh from
    // those that remain.
    int rings = 0;
    int vertices = 0;
    for (int ring = shape_.get_first_path(geometry_); ring != -1; ring = shape_.get_next_path(ring)) {
        ++rings;
        vertices += shape_.get_path_size(ring);
    }
    shape_.set_path_count(geometry_, rings);
    shape_.set_point_count(geometry_, vertices);
}

} // namespace Vexa_runtimecore::Geometry
