#include "geometry/topology/Topo_graph.h"

#include "geometry/base/Point_2D.h"
#include "geometry/topology/Edit_shape.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

// The stars of the graph's clusters: each cluster's half-edges put in angle
// order, and the half-edges of one direction merged.
namespace Vexa_runtimecore::Geometry {

namespace {

// The order std::sort gives n values, n at most 16: from 17 values on it
// partitions first, while up to 16 it is its insertion sort alone. Each value
// goes to the front when it comes before the first, else after the nearest
// value from the back that it does not come before. The same steps on a
// list, where an insertion moves nothing and no run is copied along, so
// even values no order tells apart keep the places the sort gives them.
template <typename T, typename Before>
void insertion_sorted_order(const T* values, int n, Before before, int* order)
{
    int next[16];
    int prev[16];
    int head = 0;
    int tail = 0;
    next[0] = -1;
    prev[0] = -1;
    for (int i = 1; i < n; ++i) {
        if (before(values[i], values[head])) {
            prev[i] = -1;
            next[i] = head;
            prev[head] = i;
            head = i;
            continue;
        }
        int j = tail;
        while (before(values[i], values[j]))
            j = prev[j];
        next[i] = next[j];
        prev[i] = j;
        if (next[j] != -1)
            prev[next[j]] = i;
        else
            tail = i;
        next[j] = i;
    }
    for (int k = 0, i = head; i != -1; i = next[i])
        order[k++] = i;
}

} // namespace

void Topo_graph::insert_into_star(int half_edge)
{
    const int cluster = get_half_edge_origin(half_edge);
    const int twin = get_half_edge_twin(half_edge);
    const int t = get_cluster_half_edge(cluster);
    if (t == -1) {
        set_cluster(cluster, cluster_half_edge, half_edge);
        set_half_edge(half_edge, half_edge_prev, twin);
        set_half_edge(twin, half_edge_next, half_edge);
        return;
    }
    const int u = get_half_edge_prev(t);
    set_half_edge(t, half_edge_prev, twin);
    set_half_edge(twin, half_edge_next, t);
    set_half_edge(u, half_edge_next, half_edge);
    set_half_edge(half_edge, half_edge_prev, u);
}

int Topo_graph::compare_angles(int cluster, int a, int b) const
{
    if (a == b)
        return 0;
    const Point_2D o = get_cluster_xy(cluster);
    const Point_2D end_a = get_cluster_xy(get_half_edge_to(a));
    const Point_2D end_b = get_cluster_xy(get_half_edge_to(b));
    if (end_a == end_b)
        return 0;
    return Point_2D::compare_by_angle(end_a - o, end_b - o);
}

void Topo_graph::sort_stars()
{
    // The half-edges were made with each cluster's star state: stars of
    // one or none stay as they are, a star of two at different ends puts
    // first the one of smaller angle, and only the others are walked. A
    // merge in a sorted star deletes an edge from its end's star too, but
    // that end has two edges to one cluster, so its state is unsorted and
    // it is walked as it stands when its turn comes.
    Graph_record_table<8>::Record* const clusters = clusters_.records();
    const Graph_record_table<8>::Record* const edges = half_edges_.records();
    // Merged edges give their vertices the survivor in this column, sized
    // for the shape at the first merge.
    std::int32_t* vertex_half_edges = nullptr;
    std::vector<int> star;
    for (int cluster = first_cluster_; cluster != -1; cluster = clusters[cluster][cluster_next]) {
        std::int32_t* const record = clusters[cluster].data();
        const int state = record[cluster_star_state];
        if (state == star_empty)
            continue;
        const int first_end = record[cluster_cycle];
        record[cluster_cycle] = -1;
        if (state >= 0) {
            // The ends are other clusters, so at other positions:
            // compare_angles' order is the angle's alone.
            const int second_end = edges[edges[state][half_edge_twin]][half_edge_origin];
            const Point_2D o = get_cluster_xy(cluster);
            // The state names the second in order for make_cycles.
            if (Point_2D::compare_by_angle(get_cluster_xy(first_end) - o, get_cluster_xy(second_end) - o) > 0) {
                record[cluster_star_state] = record[cluster_half_edge];
                record[cluster_half_edge] = state;
            }
            continue;
        }
        if (state != star_unsorted)
            continue;
        const int first = record[cluster_half_edge];
        if (first == -1)
            continue;
        star.clear();
        int h = first;
        do {
            star.push_back(h);
            h = get_half_edge_next(get_half_edge_twin(h));
        } while (h != first);
        sort_star(cluster, star, vertex_half_edges);
    }
}

void Topo_graph::sort_star(int cluster, std::vector<int>& star, std::int32_t*& vertex_half_edges)
{
    if (star.size() == 2) {
        if (compare_angles(cluster, star[0], star[1]) > 0)
            std::swap(star[0], star[1]);
    } else {
        // The directions and ends are read once for the star: the sort's
        // comparisons read them again and again, each a chain of loads
        // through the half-edges and the positions. The comparison is
        // compare_angles' own, so the sort moves the same half-edges.
        const Point_2D o = get_cluster_xy(cluster);
        const auto before = [](const Star_direction& a, const Star_direction& b) {
            if (a.half_edge == b.half_edge || a.end == b.end)
                return false;
            if (a.quadrant != b.quadrant)
                return a.quadrant < b.quadrant;
            return a.d.x * b.d.y - a.d.y * b.d.x > 0.0;
        };
        const auto direction = [&](int h) {
            const Point_2D end = get_cluster_xy(get_half_edge_to(h));
            const Point_2D d = end - o;
            return Star_direction { end, d, d.quadrant(), h };
        };
        // Written in place in a scratch that only grows, kept on the graph.
        const int n = int(star.size());
        if (star_directions_.size() < star.size())
            star_directions_.resize(star.size());
        Star_direction* const directions = star_directions_.data();
        for (int i = 0; i < n; ++i)
            directions[i] = direction(star[std::size_t(i)]);
        if (n <= 16) {
            int order[16];
            insertion_sorted_order(directions, n, before, order);
            for (int i = 0; i < n; ++i)
                star[std::size_t(i)] = directions[order[i]].half_edge;
        } else {
            std::sort(directions, directions + n, before);
            for (int i = 0; i < n; ++i)
                star[std::size_t(i)] = directions[i].half_edge;
        }
    }
    // The first again at the end, so that the last and the first meet too.
    star.push_back(star.front());

    // Coincident edges (the same end cluster) sit next to each other after
    // the sort: each run keeps its first half-edge and absorbs the others.
    const int empty = -1;
    int survivor = star[0];
    // The survivor's end, read once for its run instead of at every
    // half-edge compared with it.
    int survivor_end = get_half_edge_to(survivor);
    bool merged_run = false;
    const auto close_run = [&]() {
        if (!merged_run)
            return;
        if (!vertex_half_edges)
            vertex_half_edges = shape_->get_user_index_column(vertex_half_edge_index_);
        for (const int h : { survivor, get_half_edge_twin(survivor) })
            for (int node = get_half_edge_vertex_list(h); node != -1; node = get_next_vertex_list_node(node))
                vertex_half_edges[std::size_t(shape_->get_vertex_index(get_vertex_of_list_node(node)))] = h;
        merged_run = false;
    };
    for (std::size_t i = 1; i < star.size(); ++i) {
        const int p = star[i];
        if (p == empty)
            continue;
        const int end = get_half_edge_to(p);
        if (end != survivor_end) {
            close_run();
            survivor = p;
            survivor_end = end;
            continue;
        }
        if (p == survivor)
            continue;
        merge_into(survivor, p);
        merged_run = true;
        star[i] = empty;
        if (p == star[0])
            star[0] = empty;
    }
    close_run();

    // Around the cluster, each half-edge's twin continues into the next
    // leaving half-edge. The survivors are packed to the front of the
    // caller's star in place: a list of their own per cluster cost an
    // allocation for every vertex of the graph.
    std::size_t survivors = 0;
    for (std::size_t i = 0; i + 1 < star.size(); ++i)
        if (star[i] != empty)
            star[survivors++] = star[i];
    star.resize(survivors);
    for (std::size_t i = 0; i < survivors; ++i) {
        const int a = star[i];
        const int b = star[i + 1 < survivors ? i + 1 : 0];
        set_half_edge(get_half_edge_twin(a), half_edge_next, b);
        set_half_edge(b, half_edge_prev, get_half_edge_twin(a));
    }
    set_cluster(cluster, cluster_half_edge, star.front());
}

void Topo_graph::add_to_vertex_list_head(int half_edge, int list)
{
    // Splices the whole list in front of the half-edge's own.
    if (list == -1)
        return;
    int last = list;
    while (get_next_vertex_list_node(last) != -1)
        last = get_next_vertex_list_node(last);
    vertex_nodes_.set_field(last, node_next, get_half_edge_vertex_list(half_edge));
    set_half_edge(half_edge, half_edge_vertices, list);
}

void Topo_graph::merge_into(int survivor, int merged)
{
    const int survivor_twin = get_half_edge_twin(survivor);
    const int merged_twin = get_half_edge_twin(merged);
    const int parentage = get_half_edge_parentage(survivor) | get_half_edge_parentage(merged);
    set_half_edge(survivor, half_edge_parentage, parentage);
    set_half_edge(survivor_twin, half_edge_parentage, parentage);
    // Every half-edge got its value when it was made (a winding may be -1),
    // in a column make_half_edges sized for every half-edge: its values are
    // read and written in place.
    const auto combine = [&](int index, bool add) {
        std::int32_t* const values = half_edge_indices_.sized_values(index, half_edges_.capacity());
        const auto value = [&](int h) { return values[std::size_t(half_edges_.get_index(h))]; };
        const int a = add ? value(survivor) + value(merged) : value(survivor) | value(merged);
        const int b = add ? value(survivor_twin) + value(merged_twin) : value(survivor_twin) | value(merged_twin);
        values[std::size_t(half_edges_.get_index(survivor))] = a;
        values[std::size_t(half_edges_.get_index(survivor_twin))] = b;
    };
    if (mode_ == Mode::plain)
        combine(face_parentage_index_, false);
    else if (mode_ == Mode::even_odd)
        combine(multiplicity_index_, true);
    else
        combine(winding_index_, true);
    add_to_vertex_list_head(survivor, get_half_edge_vertex_list(merged));
    add_to_vertex_list_head(survivor_twin, get_half_edge_vertex_list(merged_twin));
    delete_edge_records(merged);
}

} // namespace Vexa_runtimecore::Geometry
