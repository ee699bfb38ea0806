#include "geometry/topology/Plane_sweep_cracker_helper.h"

#include "geometry/base/Geometry_type.h"
#include "geometry/errors/geometry_errors.h"
#include "geometry/topology/Edit_shape.h"

#include <vector>

namespace Vexa_runtimecore::Geometry {

// The cracker's graph of clusters and edges: built from the shape's vertices
// and segments, and walked through the edge rings around each cluster.

// Graph building

void Plane_sweep_cracker_helper::build_graph()
{
    const int n = shape_.get_total_point_count();
    edges_.reserve(n + 32);
    clusters_.reserve(n + 32);
    for (int g = shape_.get_first_geometry(); g != -1; g = shape_.get_next_geometry(g)) {
        const bool multipath = (shape_.get_geometry_type(g) & Geometry_kind::multi_path) != 0;
        for (int path = shape_.get_first_path(g); path != -1; path = shape_.get_next_path(path)) {
            const int size = shape_.get_path_size(path);
            int v = shape_.get_first_vertex(path);
            for (int i = 0; i < size; ++i, v = shape_.get_next_vertex(v))
                new_cluster(v);
            if (!multipath)
                continue;
            v = shape_.get_first_vertex(path);
            for (int i = 0; i < size; ++i) {
                const int next = shape_.get_next_vertex(v);
                if (next == -1 || next == v)
                    break;
                add_origin(new_edge(shape_.get_user_index(v, cluster_index_), shape_.get_user_index(next, cluster_index_)), v);
                v = next;
            }
        }
    }
    queue_clusters();
}

// Puts the clusters into Q by position, merging those at one position.
void Plane_sweep_cracker_helper::queue_clusters()
{
    std::vector<int> vertices;
    vertices.reserve(std::size_t(shape_.get_total_point_count()));
    auto it = shape_.query_vertex_iterator();
    for (int v = it.next(); v != -1; v = it.next())
        if (shape_.get_user_index(v, cluster_index_) != -1)
            vertices.push_back(v);
    shape_.sort_vertices_by_y(vertices.data(), int(vertices.size()));
    int previous = -1;
    Point_2D previous_xy;
    for (const int v : vertices) {
        const int cluster = shape_.get_user_index(v, cluster_index_);
        const Point_2D xy = shape_.get_xy(v);
        if (previous != -1 && xy == previous_xy) {
            if (cluster != previous)
                merge_clusters(cluster, previous);
            continue;
        }
        if (clusters_.get_field(cluster, cluster_queue_element) == -1)
            clusters_.set_field(cluster, cluster_queue_element, q_.add_biggest_element(cluster));
        previous = cluster;
        previous_xy = xy;
    }
}

int Plane_sweep_cracker_helper::new_cluster(int vertex)
{
    const int cluster = clusters_.new_element();
    clusters_.set_field(cluster, cluster_vertices, vertex_lists_.create_list());
    join_cluster(cluster, vertex);
    const std::size_t index = std::size_t(clusters_.get_index(cluster));
    if (index >= positions_.size())
        positions_.resize(index + 1);
    positions_[index] = shape_.get_xy(vertex);
    return cluster;
}

void Plane_sweep_cracker_helper::join_cluster(int cluster, int vertex)
{
    vertex_lists_.add_element(clusters_.get_field(cluster, cluster_vertices), vertex);
    shape_.set_user_index(vertex, cluster_index_, cluster);
}

int Plane_sweep_cracker_helper::new_edge(int cluster_0, int cluster_1)
{
    const int edge = edges_.new_element();
    edges_.set_field(edge, edge_origins, origin_lists_.create_list());
    // An edge joins two clusters: a third end means the graph no longer
    // matches the shape's paths.
    for (const int cluster : { cluster_0, cluster_1 }) {
        if (edges_.get_field(edge, edge_cluster_0) == -1)
            edges_.set_field(edge, edge_cluster_0, cluster);
        else if (edges_.get_field(edge, edge_cluster_1) == -1)
            edges_.set_field(edge, edge_cluster_1, cluster);
        else
            throw_internal_error();
    }
    link_to_ring(edge, 0);
    link_to_ring(edge, 1);
    return edge;
}

void Plane_sweep_cracker_helper::add_origin(int edge, int vertex)
{
    const int list = edges_.get_field(edge, edge_origins);
    origin_lists_.add_element(list, vertex);
    edges_.set_field(edge, edge_first_origin, origin_lists_.get_element_value(origin_lists_.get_first_element(list)));
}

// Graph access

Point_2D Plane_sweep_cracker_helper::position(int cluster) const
{
    return positions_[std::size_t(clusters_.get_index(cluster))];
}

int Plane_sweep_cracker_helper::first_origin(int edge) const
{
    return edges_.get_field(edge, edge_first_origin);
}

int Plane_sweep_cracker_helper::end_of(int edge, int cluster) const
{
    return edges_.get_field(edge, edge_cluster_0) == cluster ? 0 : 1;
}

int Plane_sweep_cracker_helper::other_cluster(int edge, int cluster) const
{
    return edges_.get_field(edge, end_of(edge, cluster) == 0 ? edge_cluster_1 : edge_cluster_0);
}

int Plane_sweep_cracker_helper::next_in_ring(int edge, int cluster) const
{
    return edges_.get_field(edge, end_of(edge, cluster) == 0 ? edge_next_0 : edge_next_1);
}

void Plane_sweep_cracker_helper::link_to_ring(int edge, int end)
{
    const int cluster = edges_.get_field(edge, end == 0 ? edge_cluster_0 : edge_cluster_1);
    const int next_field = end == 0 ? edge_next_0 : edge_next_1;
    const int prev_field = end == 0 ? edge_prev_0 : edge_prev_1;
    const int first = clusters_.get_field(cluster, cluster_first_edge);
    if (first == -1) {
        edges_.set_field(edge, next_field, edge);
        edges_.set_field(edge, prev_field, edge);
        clusters_.set_field(cluster, cluster_first_edge, edge);
        return;
    }
    const int first_end = end_of(first, cluster);
    const int after = edges_.get_field(first, first_end == 0 ? edge_next_0 : edge_next_1);
    edges_.set_field(edge, next_field, after);
    edges_.set_field(edge, prev_field, first);
    edges_.set_field(first, first_end == 0 ? edge_next_0 : edge_next_1, edge);
    edges_.set_field(after, end_of(after, cluster) == 0 ? edge_prev_0 : edge_prev_1, edge);
}

void Plane_sweep_cracker_helper::unlink_from_ring(int edge, int end)
{
    const int cluster = edges_.get_field(edge, end == 0 ? edge_cluster_0 : edge_cluster_1);
    const int next_field = end == 0 ? edge_next_0 : edge_next_1;
    const int prev_field = end == 0 ? edge_prev_0 : edge_prev_1;
    const int next = edges_.get_field(edge, next_field);
    const int prev = edges_.get_field(edge, prev_field);
    if (next == edge) {
        clusters_.set_field(cluster, cluster_first_edge, -1);
    } else {
        edges_.set_field(prev, end_of(prev, cluster) == 0 ? edge_next_0 : edge_next_1, next);
        edges_.set_field(next, end_of(next, cluster) == 0 ? edge_prev_0 : edge_prev_1, prev);
        if (clusters_.get_field(cluster, cluster_first_edge) == edge)
            clusters_.set_field(cluster, cluster_first_edge, next);
    }
    edges_.set_field(edge, next_field, -1);
    edges_.set_field(edge, prev_field, -1);
}

} // namespace Vexa_runtimecore::Geometry
