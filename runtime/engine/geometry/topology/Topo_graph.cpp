#include "geometry/topology/Topo_graph.h"

#include "geometry/base/Point_2D.h"
#include "geometry/errors/geometry_errors.h"
#include "geometry/math/Compensated_sum.h"
#include "geometry/model/Point.h"
#include "geometry/multi_vertex/Polygon.h"
#include "geometry/topology/Edit_shape.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

namespace Vexa_runtimecore::Geometry {

Topo_graph::Topo_graph() = default;

Topo_graph::~Topo_graph()
{
    remove_shape();
}

void Topo_graph::remove_shape()
{
    if (shape_) {
        if (geometry_id_index_ != -1)
            shape_->remove_geometry_user_index(geometry_id_index_);
        if (vertex_cluster_index_ != -1)
            shape_->remove_user_index(vertex_cluster_index_);
        if (vertex_half_edge_index_ != -1)
            shape_->remove_user_index(vertex_half_edge_index_);
    }
    geometry_id_index_ = vertex_cluster_index_ = vertex_half_edge_index_ = -1;
    face_parentage_index_ = winding_index_ = multiplicity_index_ = -1;
    shape_.reset();
    clusters_.clear();
    vertex_nodes_.clear();
    half_edges_.clear();
    cycles_.clear();
    first_cluster_ = last_cluster_ = -1;
    cluster_xy_.clear();
    half_edge_indices_.clear();
    cluster_indices_.clear();
    cycle_indices_.clear();
    exterior_cycle_ = -1;
    cycle_areas_.clear();
    cycle_perimeters_.clear();
    next_free_bit_ = 1;
    inside_bit_ = 0;
    single_geometry_ = -1;
}

int Topo_graph::get_cluster_from_vertex(int vertex) const
{
    return shape_->get_user_index(vertex, vertex_cluster_index_);
}

int Topo_graph::get_geometry_id(int geometry) const
{
    return shape_->get_geometry_user_index(geometry, geometry_id_index_);
}

// ---------------------------------------------------------------------------
// Cycle measures

double Topo_graph::get_cycle_area(int cycle)
{
    const std::size_t i = std::size_t(get_cycle_index(cycle));
    if (std::isnan(cycle_areas_[i]))
        compute_cycle_area(cycle);
    return cycle_areas_[i];
}

// Kept apart from the area, and measured only when asked for: the cycle
// tree reads the area of every cycle, and nothing on the overlay's way
// reads a perimeter, whose square roots cost as much as the area itself.
double Topo_graph::get_cycle_perimeter(int cycle)
{
    const std::size_t i = std::size_t(get_cycle_index(cycle));
    if (std::isnan(cycle_perimeters_[i]))
        compute_cycle_perimeter(cycle);
    return cycle_perimeters_[i];
}

void Topo_graph::compute_cycle_area(int cycle)
{
    Compensated_sum area;
    const int first = get_cycle_half_edge(cycle);
    if (first != -1) {
        // Measured from the first origin, which keeps the terms small.
        const Point_2D origin = get_cluster_xy(get_half_edge_origin(first));
        int h = first;
        do {
            // A dangling edge has its face on both sides and adds no area.
            if (get_half_edge_cycle(get_half_edge_twin(h)) != cycle) {
                const Point_2D a = get_cluster_xy(get_half_edge_origin(h));
                const Point_2D b = get_cluster_xy(get_half_edge_to(h));
                area.add(((a.y - origin.y) + (b.y - origin.y)) * ((b.x - origin.x) - (a.x - origin.x)) * 0.5);
            }
            h = get_half_edge_next(h);
        } while (h != first);
    }
    cycle_areas_[std::size_t(get_cycle_index(cycle))] = area.get();
}

void Topo_graph::compute_cycle_perimeter(int cycle)
{
    Compensated_sum perimeter;
    const int first = get_cycle_half_edge(cycle);
    if (first != -1) {
        int h = first;
        do {
            const Point_2D a = get_cluster_xy(get_half_edge_origin(h));
            const Point_2D b = get_cluster_xy(get_half_edge_to(h));
            perimeter.add(std::hypot(b.x - a.x, b.y - a.y));
            h = get_half_edge_next(h);
        } while (h != first);
    }
    cycle_perimeters_[std::size_t(get_cycle_index(cycle))] = perimeter.get();
}

// ---------------------------------------------------------------------------
// Queries and edits

int Topo_graph::find_half_edge(int cluster_a, int cluster_b) const
{
    const int first_a = get_cluster_half_edge(cluster_a);
    const int first_b = get_cluster_half_edge(cluster_b);
    if (first_a == -1 || first_b == -1)
        return -1;
    // The edge is in both stars: walking them at once ends with the shorter.
    int a = first_a;
    int b = first_b;
    do {
        if (get_half_edge_to(a) == cluster_b)
            return a;
        if (get_half_edge_to(b) == cluster_a)
            return get_half_edge_twin(b);
        a = get_half_edge_next(get_half_edge_twin(a));
        b = get_half_edge_next(get_half_edge_twin(b));
    } while (a != first_a && b != first_b);
    return -1;
}

void Topo_graph::delete_edge_records(int half_edge)
{
    const int twin = get_half_edge_twin(half_edge);
    const int a = get_half_edge_next(twin);
    const int b = get_half_edge_next(half_edge);
    const int h_prev = get_half_edge_prev(half_edge);
    const int t_prev = get_half_edge_prev(twin);
    if (twin != b) {
        set_half_edge(t_prev, half_edge_next, b);
        set_half_edge(b, half_edge_prev, t_prev);
    }
    if (twin != h_prev) {
        set_half_edge(h_prev, half_edge_next, a);
        set_half_edge(a, half_edge_prev, h_prev);
    }
    const int origin = get_half_edge_origin(half_edge);
    if (get_cluster_half_edge(origin) == half_edge)
        set_cluster(origin, cluster_half_edge, a == half_edge ? -1 : a);
    const int end = get_half_edge_origin(twin);
    if (get_cluster_half_edge(end) == twin)
        set_cluster(end, cluster_half_edge, b == twin ? -1 : b);
    half_edges_.delete_element(twin);
    half_edges_.delete_element(half_edge);
}

int Topo_graph::delete_edge(int half_edge)
{
    const int twin = get_half_edge_twin(half_edge);
    int next = get_half_edge_next(half_edge);
    if (next == twin) {
        next = get_half_edge_next(twin);
        if (next == half_edge)
            next = -1;
    }
    const int cycle = get_half_edge_cycle(half_edge);
    const int twin_cycle = get_half_edge_cycle(twin);
    for (const int c : { cycle, twin_cycle }) {
        const std::size_t i = std::size_t(get_cycle_index(c));
        // Either measure may be held without the other.
        cycle_areas_[i] = std::numeric_limits<double>::quiet_NaN();
        cycle_perimeters_[i] = std::numeric_limits<double>::quiet_NaN();
    }
    if (get_cycle_half_edge(cycle) == half_edge)
        set_cycle(cycle, cycle_half_edge, next);
    // The twin may be where its cycle starts too: a dangling edge has its
    // face on both sides, and a cycle left starting at a freed half-edge
    // was walked for ever.
    if (get_cycle_half_edge(twin_cycle) == twin)
        set_cycle(twin_cycle, cycle_half_edge, twin_cycle == cycle ? next : get_half_edge_next(twin));
    for (const int h : { half_edge, twin })
        for (int node = get_half_edge_vertex_list(h); node != -1; node = get_next_vertex_list_node(node))
            shape_->set_user_index(get_vertex_of_list_node(node), vertex_half_edge_index_, -1);
    delete_edge_records(half_edge);
    return next;
}

void Topo_graph::delete_edges(const int* half_edges, int count)
{
    for (int i = 0; i < count; ++i) {
        const int half_edge = half_edges[i];
        const int twin = get_half_edge_twin(half_edge);
        set_cycle(get_half_edge_cycle(half_edge), cycle_half_edge, -1);
        set_cycle(get_half_edge_cycle(twin), cycle_half_edge, -1);
        for (const int h : { half_edge, twin })
            for (int node = get_half_edge_vertex_list(h); node != -1; node = get_next_vertex_list_node(node))
                shape_->set_user_index(get_vertex_of_list_node(node), vertex_half_edge_index_, -1);
        delete_edge_records(half_edge);
    }
}

bool Topo_graph::remove_dangling_edges()
{
    // Peels dead ends from each cluster of degree one along its chain, so a
    // deletion that leaves the next cluster with one edge is followed at
    // once; an edge already looked at can thus never be left dangling.
    bool removed = false;
    for (int cluster = first_cluster_; cluster != -1; cluster = get_next_cluster(cluster)) {
        for (int k = cluster;;) {
            const int h = get_cluster_half_edge(k);
            if (h == -1 || get_half_edge_next(get_half_edge_twin(h)) != h)
                break;
            k = get_half_edge_to(h);
            delete_edge(h);
            removed = true;
        }
    }
    return removed;
}

std::shared_ptr<Polygon> Topo_graph::cycle_to_polygon(int cycle) const
{
    auto polygon = std::make_shared<Polygon>(shape_->get_vertex_description());
    Point point;
    std::vector<int> edges;
    std::vector<int> next_edge;
    std::vector<std::pair<int, int>> by_origin;
    const auto add_ring = [&](int ring) {
        const int first = get_cycle_half_edge(ring);
        if (first == -1)
            return;
        // The half-edges bounding the face are those whose twin lies on
        // another cycle: a dangle or a bridge inside the face is walked both
        // ways and bounds nothing. Where a bridge joins an island to the
        // boundary, the cycle goes round the island between the bridge's two
        // walks, so the bounding half-edges form several closed chains: each
        // goes on at the first bounding half-edge after it, in cycle order,
        // that leaves the cluster it reaches, and each chain is a ring.
        edges.clear();
        int h = first;
        do {
            if (get_half_edge_cycle(get_half_edge_twin(h)) != ring)
                edges.push_back(h);
            h = get_half_edge_next(h);
        } while (h != first);
        const int n = int(edges.size());
        if (n == 0)
            return;
        next_edge.assign(std::size_t(n), -1);
        by_origin.clear();
        for (int i = 0; i < n; ++i) {
            const int j = i + 1 == n ? 0 : i + 1;
            if (get_half_edge_origin(edges[std::size_t(j)]) == get_half_edge_to(edges[std::size_t(i)]))
                next_edge[std::size_t(i)] = j;
        }
        for (int i = 0; i < n; ++i) {
            if (next_edge[std::size_t(i)] != -1)
                continue;
            if (by_origin.empty()) {
                for (int j = 0; j < n; ++j)
                    by_origin.emplace_back(get_half_edge_origin(edges[std::size_t(j)]), j);
                std::sort(by_origin.begin(), by_origin.end());
            }
            const int to = get_half_edge_to(edges[std::size_t(i)]);
            auto found = std::upper_bound(by_origin.begin(), by_origin.end(), std::make_pair(to, i));
            if (found == by_origin.end() || found->first != to)
                found = std::lower_bound(by_origin.begin(), by_origin.end(), std::make_pair(to, -1));
            if (found == by_origin.end() || found->first != to)
                throw_internal_error();
            next_edge[std::size_t(i)] = found->second;
        }
        for (int start = 0; start < n; ++start) {
            if (next_edge[std::size_t(start)] == -1)
                continue; // on a ring already written
            bool started = false;
            for (int k = start; k != -1;) {
                shape_->get_point(
                    get_vertex_of_list_node(get_cluster_vertex_list(get_half_edge_origin(edges[std::size_t(k)]))),
                    point);
                if (!started) {
                    if (point.is_empty())
                        throw_invalid_argument();
                    polygon->start_path(point);
                    started = true;
                } else {
                    polygon->line_to(point);
                }
                const int next = next_edge[std::size_t(k)];
                next_edge[std::size_t(k)] = -1;
                k = next == start ? -1 : next;
            }
        }
    };
    add_ring(cycle);
    for (int child = get_cycle_first_child(cycle); child != -1; child = get_cycle_next_sibling(child))
        add_ring(child);
    return polygon;
}

} // namespace Vexa_runtimecore::Geometry
