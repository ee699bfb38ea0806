#include "geometry/topology/Coincident_vertex_resolver.h"

#include "geometry/base/Point_2D.h"
#include "geometry/errors/geometry_errors.h"
#include "geometry/topology/Edit_shape.h"
#include "geometry/topology/Ring_orientation_fixer.h"

#include <algorithm>
#include <utility>

namespace Vexa_runtimecore::Geometry {

namespace {

// An end point's angle entry while its bunch is being collected: keeps a
// vertex reached from two bunch vertices from being listed twice.
constexpr int collecting = int(0xDEADBEEFu);

// Passes count from 0: the twelfth fails after its walk, whatever the walk
// found.
constexpr int last_pass = 11;

thread_local int unsettled_walks = 0;

} // namespace

void Coincident_vertex_resolver::set_unsettled_walks_for_testing(int walks)
{
    unsettled_walks = walks;
}

bool Coincident_vertex_resolver::execute(Edit_shape& shape, int geometry, bool split_self_tangent_rings)
{
    Coincident_vertex_resolver resolver(shape, geometry, split_self_tangent_rings, false);
    return resolver.run(nullptr);
}

bool Coincident_vertex_resolver::execute(
    Edit_shape& shape, int geometry, bool split_self_tangent_rings, std::vector<int>& sorted_vertices)
{
    Coincident_vertex_resolver resolver(shape, geometry, split_self_tangent_rings, false);
    return resolver.run(&sorted_vertices);
}

bool Coincident_vertex_resolver::execute_on_face_rings(Edit_shape& shape, int geometry, bool split_self_tangent_rings)
{
    Coincident_vertex_resolver resolver(shape, geometry, split_self_tangent_rings, true);
    return resolver.run(nullptr);
}

bool Coincident_vertex_resolver::execute_presorted(
    Edit_shape& shape, int geometry, bool split_self_tangent_rings, std::vector<int>&& sorted_vertices)
{
    Coincident_vertex_resolver resolver(shape, geometry, split_self_tangent_rings, false);
    return resolver.run(nullptr, &sorted_vertices);
}

Coincident_vertex_resolver::Coincident_vertex_resolver(
    Edit_shape& shape, int geometry, bool split_self_tangent_rings, bool face_rings)
    : shape_(shape)
    , geometry_(geometry)
    , split_self_tangent_rings_(split_self_tangent_rings)
    , face_rings_(face_rings)
{
    end_points_.reserve(10);
    centre_points_.reserve(10);
    edge_order_.reserve(10);
}

bool Coincident_vertex_resolver::run(std::vector<int>* sorted_vertices, std::vector<int>* presorted)
{
    if (sorted_vertices)
        sorted_vertices->clear();
    // Face rings have no bunch to resolve (below), and clockwise ones are
    // exterior rings as they stand: unless they are to be split, they need
    // neither the sort nor the sweep.
    if (face_rings_ && !split_self_tangent_rings_) {
        bool short_ring = false;
        for (int path = shape_.get_first_path(geometry_); path != -1 && !short_ring; path = shape_.get_next_path(path))
            short_ring = shape_.get_path_size(path) < 3;
        if (!short_ring && Ring_orientation_fixer::flag_clockwise_face_rings(shape_, geometry_))
            return false;
    }
    std::vector<int> vertices;
    if (presorted) {
        vertices.swap(*presorted);
    } else {
        vertices.reserve(std::size_t(shape_.get_point_count(geometry_)));
        for (int path = shape_.get_first_path(geometry_); path != -1; path = shape_.get_next_path(path)) {
            int v = shape_.get_first_vertex(path);
            for (int i = 0, n = shape_.get_path_size(path); i < n; ++i, v = shape_.get_next_vertex(v))
                vertices.push_back(v);
        }
        shape_.sort_vertices_by_y(vertices.data(), int(vertices.size()));
    }
    // With every position held by one vertex and every ring of three or more
    // there is no bunch to resolve and no spike (its two ends would share a
    // position): the walk would change nothing. A lone ring's orientation
    // needs no sorted list either.
    bool short_ring = false;
    for (int path = shape_.get_first_path(geometry_); path != -1; path = shape_.get_next_path(path))
        short_ring = short_ring || shape_.get_path_size(path) < 3;
    // Face rings share positions only where they touch: every edge lies in
    // one ring with the polygon on its right alone, so no two run along one
    // another, no ring turns back on itself, and the two edges of each pass
    // through a position are neighbours around it (nothing lies in the face
    // between them), so no pass crosses another. The walk would find
    // nothing there either.
    bool shared_position = false;
    for (std::size_t i = 1; i < vertices.size() && !shared_position && !face_rings_ && !presorted; ++i)
        shared_position = shape_.get_xy(vertices[i]) == shape_.get_xy(vertices[i - 1]);
    if (!short_ring && !shared_position) {
        // Nothing moves or goes before the sweep: it reads the sort as it is.
        Ring_orientation_fixer fixer(shape_, geometry_, vertices, split_self_tangent_rings_);
        fixer.set_face_rings(face_rings_);
        const bool changed = fixer.fix_ring_orientation();
        // Turning a ring round moves no vertex, and with no shared position
        // there was none to split at (face rings are never asked for theirs).
        if (sorted_vertices && !face_rings_)
            sorted_vertices->swap(vertices);
        return changed;
    }
    // The walk drops vertices as it goes: it keeps them in a list.
    list_ = sorted_.create_list(0);
    sorted_position_index_ = shape_.create_user_index();
    angle_index_ = shape_.create_user_index();
    bool modified;
    try {
        for (const int v : vertices)
            shape_.set_user_index(v, sorted_position_index_, sorted_.add_element(list_, v));
        modified = resolve();
    } catch (...) {
        shape_.remove_user_index(sorted_position_index_);
        shape_.remove_user_index(angle_index_);
        throw;
    }
    shape_.remove_user_index(sorted_position_index_);
    shape_.remove_user_index(angle_index_);
    vertices.clear();
    for (int e = sorted_.get_first_element(list_); e != -1; e = sorted_.get_next_element(e))
        vertices.push_back(sorted_.get_element_value(e));
    Ring_orientation_fixer fixer(shape_, geometry_, vertices, split_self_tangent_rings_);
    // What the walk changed no longer follows the faces.
    fixer.set_face_rings(face_rings_ && !modified);
    return fixer.fix_ring_orientation() || modified;
}

bool Coincident_vertex_resolver::resolve()
{
    bool modified = remove_spikes();
    for (int pass = 0;; ++pass) {
        bool walk_changed = false;
        for (int e = sorted_.get_first_element(list_); e != -1; e = next_to_process_) {
            first_coincident_ = e;
            const Point_2D xy = shape_.get_xy(sorted_.get_element_value(e));
            int n = sorted_.get_next_element(e);
            int count = 1;
            for (; n != -1 && shape_.get_xy(sorted_.get_element_value(n)) == xy; n = sorted_.get_next_element(n))
                ++count;
            next_to_process_ = n;
            if (count >= 2 && (process_bunch() || pass < unsettled_walks))
                walk_changed = true;
        }
        first_coincident_ = next_to_process_ = -1;
        if (pass == last_pass)
            throw_internal_error();
        if (walk_changed)
            rebuild_paths();
        const bool spikes = remove_spikes();
        modified = modified || walk_changed || spikes;
        if (!walk_changed && !spikes)
            return modified;
    }
}

bool Coincident_vertex_resolver::process_bunch()
{
    bool changed_any = false;
    dropped_.clear();
    while (collect_bunch()) {
        const bool changed = resolve_overlaps() || resolve_crossings();
        // Dropped vertices are freed records: nothing is written for them.
        for (const int v : end_points_)
            if (std::find(dropped_.begin(), dropped_.end(), v) == dropped_.end())
                clear_angle(v);
        if (!changed)
            break;
        changed_any = true;
        dropped_.clear();
    }
    return changed_any;
}

bool Coincident_vertex_resolver::collect_bunch()
{
    end_points_.clear();
    centre_points_.clear();
    edge_order_.clear();
    for (int e = first_coincident_; e != -1 && e != next_to_process_; e = sorted_.get_next_element(e)) {
        const int v = sorted_.get_element_value(e);
        for (const int end : { shape_.get_prev_vertex(v), shape_.get_next_vertex(v) }) {
            if (end == -1 || shape_.get_user_index(end, angle_index_) == collecting)
                continue;
            end_points_.push_back(end);
            centre_points_.push_back(v);
            shape_.set_user_index(end, angle_index_, collecting);
            edge_order_.push_back(int(edge_order_.size()));
        }
    }
    if (end_points_.size() < 2) {
        for (const int end : end_points_)
            clear_angle(end);
        return false;
    }
    std::stable_sort(edge_order_.begin(), edge_order_.end(), [&](int a, int b) {
        const Point_2D end_a = shape_.get_xy(end_points_[std::size_t(a)]);
        const Point_2D end_b = shape_.get_xy(end_points_[std::size_t(b)]);
        if (end_a == end_b)
            return false;
        const Point_2D centre = shape_.get_xy(centre_points_[std::size_t(a)]);
        return Point_2D::compare_by_angle(end_a - centre, end_b - centre) < 0;
    });
    for (std::size_t i = 0; i < edge_order_.size(); ++i)
        shape_.set_user_index(end_points_[std::size_t(edge_order_[i])], angle_index_, int(i));
    return true;
}

int Coincident_vertex_resolver::other_neighbour(int centre, int end) const
{
    return shape_.get_next_vertex(centre) == end ? shape_.get_prev_vertex(centre) : shape_.get_next_vertex(centre);
}

bool Coincident_vertex_resolver::leaves(int centre, int end) const
{
    return shape_.get_next_vertex(centre) == end;
}

void Coincident_vertex_resolver::clear_angle(int vertex)
{
    shape_.set_user_index(vertex, angle_index_, -1);
}

bool Coincident_vertex_resolver::resolve_overlaps()
{
    const int n = int(edge_order_.size());
    const auto next_valid = [&](int i) {
        for (int k = 1; k <= n; ++k) {
            const int j = (i + k) % n;
            if (edge_order_[std::size_t(j)] != -1)
                return j;
        }
        return -1;
    };
    int f = edge_order_[0] != -1 ? 0 : next_valid(0);
    for (int step = 0; f != -1 && step < n; ++step) {
        const int g = next_valid(f);
        if (g == -1 || g == f)
            break;
        const int s = end_points_[std::size_t(edge_order_[std::size_t(f)])];
        const int a = centre_points_[std::size_t(edge_order_[std::size_t(f)])];
        const int r = end_points_[std::size_t(edge_order_[std::size_t(g)])];
        const int b = centre_points_[std::size_t(edge_order_[std::size_t(g)])];
        const int sa = other_neighbour(a, s);
        const int rb = other_neighbour(b, r);
        // Every change may free vertices named in the arrays: the bunch is
        // collected anew after it.
        for (const int v : { a, b, s, r, sa, rb })
            if (remove_spike_at(v))
                return true;
        if (shape_.get_xy(s) == shape_.get_xy(r)) {
            merge_edges(a, s, b, r);
            return true;
        }
        if (shape_.get_xy(sa) == shape_.get_xy(rb)) {
            merge_edges(a, sa, b, rb);
            return true;
        }
        f = g;
    }
    return false;
}

bool Coincident_vertex_resolver::resolve_crossings()
{
    const int n = int(edge_order_.size());
    const auto step_valid = [&](int i, int direction) {
        for (int k = 1; k <= n; ++k) {
            const int j = ((i + direction * k) % n + n) % n;
            if (edge_order_[std::size_t(j)] != -1)
                return j;
        }
        return -1;
    };
    int i = edge_order_[0] != -1 ? 0 : step_valid(0, 1);
    for (int step = 0; i != -1 && step < n; ++step) {
        const int j = step_valid(i, 1);
        if (j == -1 || j == i)
            break;
        const int s = end_points_[std::size_t(edge_order_[std::size_t(i)])];
        const int a = centre_points_[std::size_t(edge_order_[std::size_t(i)])];
        const int r = end_points_[std::size_t(edge_order_[std::size_t(j)])];
        const int b = centre_points_[std::size_t(edge_order_[std::size_t(j)])];
        if (a == b) {
            // One vertex's two edges side by side: nothing passes between
            // them, so that vertex crosses nothing here.
            edge_order_[std::size_t(i)] = -1;
            edge_order_[std::size_t(j)] = -1;
            clear_angle(s);
            clear_angle(r);
            i = step_valid(i, -1);
            continue;
        }
        const int sa = other_neighbour(a, s);
        const int rb = other_neighbour(b, r);
        std::pair<int, int> around[4] = {
            { shape_.get_user_index(s, angle_index_), 1 },
            { shape_.get_user_index(sa, angle_index_), 1 },
            { shape_.get_user_index(r, angle_index_), 2 },
            { shape_.get_user_index(rb, angle_index_), 2 },
        };
        const bool all_placed
            = std::all_of(std::begin(around), std::end(around), [](const auto& p) { return p.first >= 0; });
        if (all_placed) {
            std::sort(std::begin(around), std::end(around));
            if (around[0].second != around[1].second && around[1].second != around[2].second
                && around[2].second != around[3].second) {
                reconnect(a, s, sa, b, r, rb);
                return true;
            }
        }
        i = j;
    }
    return false;
}

void Coincident_vertex_resolver::reconnect(int a, int s, int sa, int b, int r, int rb)
{
    const auto link = [&](int from, int to) {
        shape_.set_next_vertex(from, to);
        shape_.set_prev_vertex(to, from);
    };
    const bool a_leaves = leaves(a, s);
    const bool b_leaves = leaves(b, r);
    if (a_leaves && b_leaves) {
        link(rb, a);
        link(sa, b);
    } else if (!a_leaves && !b_leaves) {
        link(a, rb);
        link(b, sa);
    } else if (a_leaves) {
        link(r, a);
        link(sa, b);
    } else {
        link(a, r);
        link(b, sa);
    }
}

void Coincident_vertex_resolver::merge_edges(int a, int s, int b, int r)
{
    const auto link = [&](int from, int to) {
        shape_.set_next_vertex(from, to);
        shape_.set_prev_vertex(to, from);
    };
    const bool a_leaves = leaves(a, s);
    const bool b_leaves = leaves(b, r);
    if (a_leaves != b_leaves) {
        // Opposite directions: the two sides cancel.
        if (a_leaves) {
            link(a, b);
            link(r, s);
        } else {
            link(b, a);
            link(s, r);
        }
        hand_over(b, a);
        hand_over(r, s);
        drop_vertex(b, a_leaves);
        drop_vertex(r, !a_leaves);
        return;
    }
    // The same direction: the second ring is turned round to join the
    // first, and the doubled edge goes.
    const int start_1 = a_leaves ? a : s;
    const int end_1 = a_leaves ? s : a;
    const int start_2 = b_leaves ? b : r;
    const int end_2 = b_leaves ? r : b;
    std::vector<int> walked;
    for (int v = end_2; v != start_2; v = shape_.get_next_vertex(v))
        walked.push_back(v);
    if (std::find(walked.begin(), walked.end(), start_1) != walked.end()) {
        // Both edges lie on one ring, which therefore passes the start
        // position twice. Turning the part from the second end vertex round
        // would then turn the first edge round as well and leave the two end
        // vertices each other's next, pointing at a vertex about to be
        // dropped. Cut the ring at the start position into the two loops it
        // is made of (no position moves) and merge them as two rings.
        const int before_1 = shape_.get_prev_vertex(start_1);
        const int before_2 = shape_.get_prev_vertex(start_2);
        link(before_1, start_2);
        link(before_2, start_1);
        walked.clear();
        for (int v = end_2; v != start_2; v = shape_.get_next_vertex(v))
            walked.push_back(v);
    }
    shape_.set_next_vertex(start_1, start_2);
    shape_.set_next_vertex(start_2, start_1);
    shape_.set_prev_vertex(end_1, end_2);
    shape_.set_prev_vertex(end_2, end_1);
    const auto swap_links = [&](int v) {
        const int next = shape_.get_next_vertex(v);
        shape_.set_next_vertex(v, shape_.get_prev_vertex(v));
        shape_.set_prev_vertex(v, next);
    };
    for (const int v : walked)
        swap_links(v);
    swap_links(start_2);
    hand_over(start_2, start_1);
    hand_over(end_2, end_1);
    drop_vertex(start_2, false);
    drop_vertex(end_2, false);
}

void Coincident_vertex_resolver::hand_over(int from, int to)
{
    // The receiver keeps its own place in the sorted list and its angle.
    const int position = shape_.get_user_index(to, sorted_position_index_);
    shape_.transfer_vertex_data(from, to);
    shape_.set_user_index(to, sorted_position_index_, position);
    clear_angle(to);
}

void Coincident_vertex_resolver::drop_vertex(int vertex, bool keep_previous_segment)
{
    clear_angle(vertex);
    remove_from_sorted(vertex, true);
    dropped_.push_back(vertex);
    shape_.detach_vertex(vertex, keep_previous_segment);
}

void Coincident_vertex_resolver::remove_from_sorted(int vertex, bool repair_path)
{
    const int element = shape_.get_user_index(vertex, sorted_position_index_);
    if (element == next_to_process_)
        next_to_process_ = sorted_.get_next_element(element);
    if (element == first_coincident_)
        first_coincident_ = sorted_.get_next_element(element);
    if (repair_path) {
        const int path = shape_.get_path_from_vertex(vertex);
        if (path != -1 && shape_.get_first_vertex(path) == vertex) {
            const int next = shape_.get_next_vertex(vertex);
            const int prev = shape_.get_prev_vertex(vertex);
            int first = -1;
            if (next != -1 && next != vertex && shape_.get_path_from_vertex(next) == path)
                first = next;
            else if (prev != -1 && prev != vertex && shape_.get_path_from_vertex(prev) == path)
                first = prev;
            shape_.set_first_vertex(path, first);
            if (first == -1)
                shape_.set_last_vertex(path, -1);
        }
    }
    sorted_.delete_element(list_, element);
}

bool Coincident_vertex_resolver::remove_spike_at(int vertex)
{
    bool removed = false;
    for (int v = vertex; v != -1;) {
        const int p = shape_.get_prev_vertex(v);
        const int n = shape_.get_next_vertex(v);
        if (p == -1 || n == -1)
            break;
        if (p == v) {
            drop_vertex(v, false); // alone in its ring
            return true;
        }
        if (shape_.get_xy(p) != shape_.get_xy(n))
            break;
        // v runs out and straight back: v and the return vertex go.
        clear_angle(p);
        clear_angle(n);
        drop_vertex(v, false);
        removed = true;
        if (n != p) {
            hand_over(n, p);
            drop_vertex(n, false);
        }
        v = p;
    }
    return removed;
}

bool Coincident_vertex_resolver::remove_spikes()
{
    bool removed = false;
    for (int path = shape_.get_first_path(geometry_); path != -1;) {
        int v = shape_.get_first_vertex(path);
        for (int steps = 0; shape_.get_path_size(path) >= 2 && steps < shape_.get_path_size(path);) {
            const int p = shape_.get_prev_vertex(v);
            const int n = shape_.get_next_vertex(v);
            if (p != -1 && n != -1 && shape_.get_xy(p) == shape_.get_xy(n)) {
                remove_from_sorted(v, false);
                shape_.remove_vertex(v, false);
                remove_from_sorted(n, false);
                shape_.remove_vertex(n, false);
                removed = true;
                v = p;
                steps = 0;
                continue;
            }
            v = n;
            ++steps;
        }
        if (shape_.get_path_size(path) <= 1) {
            int u = shape_.get_first_vertex(path);
            for (int i = 0, size = shape_.get_path_size(path); i < size; ++i, u = shape_.get_next_vertex(u))
                remove_from_sorted(u, false);
            path = shape_.remove_path(path);
            removed = true;
        } else {
            path = shape_.get_next_path(path);
        }
    }
    return removed;
}

void Coincident_vertex_resolver::rebuild_paths()
{
    for (int e = sorted_.get_first_element(list_); e != -1; e = sorted_.get_next_element(e))
        shape_.set_path_to_vertex(sorted_.get_element_value(e), -1);
    const auto claim = [&](int path) {
        const int first = shape_.get_first_vertex(path);
        int count = 0;
        int v = first;
        do {
            shape_.set_path_to_vertex(v, path);
            ++count;
            v = shape_.get_next_vertex(v);
        } while (v != first);
        shape_.set_path_size(path, count);
        shape_.set_last_vertex(path, shape_.get_prev_vertex(first));
        shape_.set_path_flags(path, shape_.get_path_flags(path) & ~Edit_shape::area_valid);
    };
    for (int path = shape_.get_first_path(geometry_); path != -1;) {
        const int next = shape_.get_next_path(path);
        const int first = shape_.get_first_vertex(path);
        if (first == -1 || shape_.get_path_from_vertex(first) != -1)
            shape_.unlink_path(path);
        else
            claim(path);
        path = next;
    }
    for (int e = sorted_.get_first_element(list_); e != -1; e = sorted_.get_next_element(e)) {
        const int v = sorted_.get_element_value(e);
        if (shape_.get_path_from_vertex(v) == -1)
            shape_.insert_path(geometry_, v, -1, nullptr);
    }
    int paths = 0;
    int points = 0;
    for (int path = shape_.get_first_path(geometry_); path != -1; path = shape_.get_next_path(path)) {
        ++paths;
        points += shape_.get_path_size(path);
    }
    shape_.set_path_count(geometry_, paths);
    shape_.set_point_count(geometry_, points);
}

} // namespace Vexa_runtimecore::Geometry
