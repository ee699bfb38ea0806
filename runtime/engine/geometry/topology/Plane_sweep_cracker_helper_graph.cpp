#include "geometry/topology/Plane_sweep_cracker_helper.h"

#include "geometry/base/Geometry_type.h"
#include "geometry/topology/Edit_shape.h"

#include <algorithm>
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
    // A slot per cluster index, so that making a cluster never grows it.
    if (positions_.size() < std::size_t(n) + 32)
        positions_.resize(std::size_t(n) + 32);
    std::vector<int> path_clusters;
    // Every vertex becomes a cluster here, so the walk also gives the
    // vertices to queue, without a second pass over the shape.
    std::vector<int> vertices;
    vertices.reserve(std::size_t(n));
    for (int g = shape_.get_first_geometry(); g != -1; g = shape_.get_next_geometry(g)) {
        const bool multipath = (shape_.get_geometry_type(g) & Geometry_kind::multi_path) != 0;
        for (int path = shape_.get_first_path(g); path != -1; path = shape_.get_next_path(path)) {
            const int size = shape_.get_path_size(path);
            // The path's clusters in its order, so that its edges find
            // their ends without reading them back from the shape.
            path_clusters.clear();
            int v = shape_.get_first_vertex(path);
            for (int i = 0; i < size; ++i, v = shape_.get_next_vertex(v)) {
                path_clusters.push_back(new_cluster(v));
                vertices.push_back(v);
            }
            if (!multipath)
                continue;
            v = shape_.get_first_vertex(path);
            for (int i = 0; i < size; ++i) {
                const int next = shape_.get_next_vertex(v);
                if (next == -1 || next == v)
                    break;
                // The vertex after the last is the first of a closed path.
                const int to = path_clusters[std::size_t(i + 1 < size ? i + 1 : 0)];
                add_origin(new_edge(path_clusters[std::size_t(i)], to), v);
                v = next;
            }
        }
    }
    queue_vertex_clusters(vertices);
}

void Plane_sweep_cracker_helper::queue_clusters()
{
    std::vector<int> vertices;
    vertices.reserve(std::size_t(shape_.get_total_point_count()));
    auto it = shape_.query_vertex_iterator();
    for (int v = it.next(); v != -1; v = it.next())
        if (shape_.get_user_index(v, cluster_index_) != -1)
            vertices.push_back(v);
    queue_vertex_clusters(vertices);
}

// The sort is by position, then path and vertex: a total order, so the
// order the vertices come in does not matter.
void Plane_sweep_cracker_helper::queue_vertex_clusters(std::vector<int>& vertices)
{
    shape_.sort_vertices_by_y(vertices.data(), int(vertices.size()));
    // The clusters go into Q in one go once the merges are done: a merged
    // cluster was never queued (its vertices stand at one position, where
    // another came first), so Q is the same as when each is appended as met.
    std::vector<int> queued;
    queued.reserve(vertices.size());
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
            queued.push_back(cluster);
        previous = cluster;
        previous_xy = xy;
    }
    std::vector<int> nodes(queued.size());
    q_.add_biggest_elements(queued.data(), int(queued.size()), nodes.data());
    for (std::size_t i = 0; i < queued.size(); ++i)
        clusters_.set_field(queued[i], cluster_queue_element, nodes[i]);
}

int Plane_sweep_cracker_helper::new_cluster(int vertex)
{
    const int cluster = clusters_.new_element();
    // A new record's fields are blank: the vertex is its first, no list.
    clusters_.set_field(cluster, cluster_first_vertex, vertex);
    shape_.set_user_index(vertex, cluster_index_, cluster);
    const std::size_t index = std::size_t(clusters_.get_index(cluster));
    if (index >= positions_.size())
        positions_.resize(std::max(index + 1, positions_.size() + positions_.size() / 2));
    positions_[index] = shape_.get_xy(vertex);
    return cluster;
}

void Plane_sweep_cracker_helper::join_cluster(int cluster, int vertex)
{
    append_values(clusters_, cluster, cluster_first_vertex, cluster_vertices, vertex_lists_, vertex, -1);
    shape_.set_user_index(vertex, cluster_index_, cluster);
}

void Plane_sweep_cracker_helper::append_values(Index_pool& records, int record, int first_field, int list_field,
    Index_forward_list_set& lists, int first, int list)
{
    if (first == -1)
        return;
    if (records.get_field(record, first_field) == -1) {
        records.set_field(record, first_field, first);
        if (list != -1)
            records.set_field(record, list_field, list);
        return;
    }
    int own = records.get_field(record, list_field);
    if (own == -1) {
        own = lists.create_list();
        records.set_field(record, list_field, own);
    }
    lists.add_element(own, first);
    if (list != -1)
        lists.concatenate(own, list);
}

int Plane_sweep_cracker_helper::new_edge(int cluster_0, int cluster_1)
{
    const int edge = edges_.new_element();
    edges_.set_field(edge, edge_cluster_0, cluster_0);
    edges_.set_field(edge, edge_cluster_1, cluster_1);
    link_to_ring(edge, 0);
    link_to_ring(edge, 1);
    return edge;
}

void Plane_sweep_cracker_helper::add_origin(int edge, int vertex)
{
    append_values(edges_, edge, edge_first_origin, edge_origins, origin_lists_, vertex, -1);
}

// Graph access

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
